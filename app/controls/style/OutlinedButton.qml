import QtQuick

// Material 3 outlined button.
ButtonBase {
    containerColor: "transparent"
    disabledContainerColor: "transparent"
    contentColor: theme.primary
    outlineWidth: 1
    outlineColor: enabled ? theme.outline : Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContainerOpacity)
}
