import QtQuick

// Material 3 filled tonal button.
ButtonBase {
    containerColor: theme.secondaryContainer
    contentColor: theme.onSecondaryContainer
    elevation: theme.elevationLevels[0]
    hoverElevation: theme.elevationLevels[1]
}
