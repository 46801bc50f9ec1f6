import QtQuick
import Korvel.Style

// The surface of a Material 3 card (elevated by default) on its own: the 12 dp rounded surface and its
// elevation shadow, drawn as one node (Surface), with no control around it. Card draws it as its
// background; a renderer that lays the card's content out itself uses it directly. FilledCardSurface and
// OutlinedCardSurface bind the other looks. Disabled, it takes the disabled surface color and casts no
// shadow.
Surface {
    containerColor: theme.surfaceContainerLow
    elevation: theme.elevationLevels[1]
    cornerRadius: theme.shapeMedium
    shadowColor: theme.shadow
}
