import QtQuick

// The surface of a Material 3 filled card (see CardSurface).
CardSurface {
    containerColor: theme.surfaceContainerHighest
    elevation: theme.elevationLevels[0]
}
