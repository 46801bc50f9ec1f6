import QtQuick

// The surface of a Material 3 outlined card (see CardSurface).
CardSurface {
    containerColor: theme.surface
    elevation: theme.elevationLevels[0]
    outlineWidth: 1
    outlineColor: enabled ? theme.outlineVariant
        : theme.disabledOutlineColor
}
