import QtQuick

// Material 3 filled tonal button.
ButtonBase {
    containerColor: theme.secondaryContainer
    contentColor: theme.onSecondaryContainer
    elevation: theme.elevationLevel0
    hoverElevation: theme.elevationLevel1
}
