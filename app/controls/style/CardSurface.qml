import QtQuick
import Korvel.Style

// The surface of a Material 3 card (elevated by default) on its own: the 12 dp rounded rectangle and its
// elevation shadow, with no control around it. Card draws it as its background; a renderer that lays the
// card's content out itself uses it directly. FilledCardSurface and OutlinedCardSurface bind the other
// looks.
Rectangle {
    id: surface

    required property QtObject theme
    property color containerColor: theme.surfaceContainerLow
    property real elevation: theme.elevationLevels[1]
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real cornerRadius: theme.shapeMedium
    property color shadowColor: theme.shadow

    radius: cornerRadius
    color: enabled ? containerColor : theme.disabledSurfaceColor
    border.width: outlineWidth
    border.color: outlineColor

    Shadow {
        theme: surface.theme
        radius: parent.radius
        color: surface.shadowColor
        elevation: surface.enabled ? surface.elevation : 0
    }
}
