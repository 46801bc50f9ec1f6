// A label whose every property is set from C++ (TextItem); no bindings of its own.
import QtQuick

Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
