// A read-only, selectable label whose properties are set from C++ (TextItem).
import QtQuick

TextEdit {
    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    cursorVisible: false
}
