import QtQuick

// Material 3 outlined card.
Card {
    containerColor: theme.surface
    elevation: theme.elevationLevels[0]
    outlineWidth: 1
    outlineColor: enabled ? theme.outlineVariant
        : theme.disabledOutlineColor
}
