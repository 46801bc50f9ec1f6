import QtQuick

// The single-line text editor of input fields (the decoration is drawn around it by InputDecorator or
// CupertinoFieldFrame). Edits are checked by the field's C++ edit gate, not by a validator.
TextInput {
    id: control

    required property QtObject theme
    property color cursorColor: theme.primary
    property real cursorWidth: 2
    property real cursorHeight: -1
    property real cursorRadius: 0
    property bool showCursor: true

    font: theme.bodyLarge
    color: enabled ? theme.onSurface : theme.disabledContentColor
    selectionColor: theme.selectionColor
    selectedTextColor: color
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    clip: true
    passwordCharacter: "\u2022"
    passwordMaskDelay: 0
    cursorDelegate: Rectangle {
        width: control.cursorWidth
        height: control.cursorHeight > 0 ? control.cursorHeight : control.cursorRectangle.height
        radius: control.cursorRadius
        color: control.cursorColor
        visible: control.showCursor && control.activeFocus && control.cursorVisible && !control.readOnly
    }
}
