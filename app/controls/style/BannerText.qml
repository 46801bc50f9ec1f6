import QtQuick

// The message of a banner: body-medium text in the on-surface-variant color, wrapping.
Text {
    required property QtObject theme
    readonly property font defaultFont: theme.bodyMedium

    font: defaultFont
    color: theme.onSurfaceVariant
    wrapMode: Text.Wrap
}
