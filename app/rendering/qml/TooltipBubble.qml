// The plain tooltip: the message on a dark rounded plate, shown below the pointer.
import QtQuick

Rectangle {
    property alias text: label.text
    color: Qt.rgba(0.38, 0.38, 0.38, 0.9)
    radius: 4
    implicitWidth: Math.min(label.implicitWidth, 320) + 16
    implicitHeight: label.implicitHeight + 8
    width: implicitWidth
    height: implicitHeight
    Text {
        id: label
        x: 8
        y: 4
        width: parent.width - 16
        color: "white"
        font.family: "Roboto"
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
