import QtQuick

// Material 3 elevated button.
ButtonBase {
    containerColor: theme.surfaceContainerLow
    contentColor: theme.primary
    elevation: theme.elevationLevel1
    hoverElevation: theme.elevationLevel2
}
