import QtQuick

// Material 3 filled tonal icon button.
IconButton {
    readonly property bool unselected: checkable && !checked
    containerColor: unselected ? theme.surfaceContainerHighest : theme.secondaryContainer
    contentColor: unselected ? theme.onSurfaceVariant : theme.onSecondaryContainer
    disabledContainerColor: theme.disabledContainerColor
}
