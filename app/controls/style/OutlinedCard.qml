import QtQuick

// Material 3 outlined card.
Card {
    containerColor: theme.surface
    elevation: theme.elevationLevels[0]
    outlineWidth: 1
    outlineColor: enabled ? theme.outlineVariant
        : Qt.rgba(theme.outline.r, theme.outline.g, theme.outline.b, theme.disabledContainerOpacity)
}
