// The box shown in place of a control that cannot be rendered: red fill, radius 3, padding 5, the
// message in white at 12 and the details in white at 70 % opacity and 11, both selectable.
import QtQuick

Rectangle {
    id: box
    property string message
    property string details
    color: "red"
    radius: 3
    implicitWidth: Math.max(messageText.implicitWidth, details ? detailsText.implicitWidth : 0) + 10
    implicitHeight: messageText.implicitHeight + (details ? 5 + detailsText.implicitHeight : 0) + 10

    TextEdit {
        id: messageText
        x: 5
        y: 5
        width: box.width - 10
        text: box.message
        color: "white"
        font.pixelSize: 12
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: true
    }
    TextEdit {
        id: detailsText
        visible: box.details.length > 0
        x: 5
        y: messageText.y + messageText.implicitHeight + 5
        width: box.width - 10
        text: box.details
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 11
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: true
    }
}
