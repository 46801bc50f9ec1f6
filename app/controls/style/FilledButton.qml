import QtQuick

// Material 3 filled button.
ButtonBase {
    containerColor: theme.primary
    contentColor: theme.onPrimary
    elevation: theme.elevationLevel0
    hoverElevation: theme.elevationLevel1
}
