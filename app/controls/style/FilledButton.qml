import QtQuick

// Material 3 filled button.
ButtonBase {
    containerColor: theme.primary
    contentColor: theme.onPrimary
    elevation: theme.elevationLevels[0]
    hoverElevation: theme.elevationLevels[1]
}
