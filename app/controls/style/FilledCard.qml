import QtQuick

// Material 3 filled card.
Card {
    containerColor: theme.surfaceContainerHighest
    elevation: theme.elevationLevels[0]
}
