import QtQuick

// Material 3 outlined icon button; selected, it becomes an inverse surface without outline.
IconButton {
    readonly property bool selected: checkable && checked
    containerColor: selected ? theme.inverseSurface : "transparent"
    contentColor: selected ? theme.onInverseSurface : theme.onSurfaceVariant
    outlineWidth: selected ? 0 : 1
    outlineColor: enabled ? theme.outline : theme.disabledContainerColor
}
