import QtQuick

// Material 3 text button.
ButtonBase {
    containerColor: "transparent"
    disabledContainerColor: "transparent"
    contentColor: theme.primary
    leftPadding: 12
    rightPadding: glyph.length > 0 ? 16 : 12
}
