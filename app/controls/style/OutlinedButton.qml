import QtQuick

// Material 3 outlined button.
ButtonBase {
    containerColor: "transparent"
    disabledContainerColor: "transparent"
    contentColor: theme.primary
    outlineWidth: 1
    outlineColor: enabled ? theme.outline : theme.disabledContainerColor
}
