import QtQuick

// Material 3 elevated button.
ButtonBase {
    containerColor: theme.surfaceContainerLow
    contentColor: theme.primary
    elevation: theme.elevationLevels[1]
    hoverElevation: theme.elevationLevels[2]
}
