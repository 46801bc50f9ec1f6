import QtQuick

// Material 3 filled icon button; as a toggle, unselected is the highest surface container.
IconButton {
    readonly property bool unselected: checkable && !checked
    containerColor: unselected ? theme.surfaceContainerHighest : theme.primary
    contentColor: unselected ? theme.primary : theme.onPrimary
    disabledContainerColor: theme.disabledContainerColor
}
