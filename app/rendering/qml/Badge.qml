// A badge on the corner of a widget: a small dot without a label, a pill with one.
import QtQuick

Rectangle {
    property string label
    property color textColor: "white"
    property real fontSize: 11
    color: "#B3261E"
    readonly property bool small: label.length === 0
    implicitHeight: small ? 6 : 16
    implicitWidth: small ? 6 : Math.max(16, text.implicitWidth + 8)
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    Text {
        id: text
        anchors.centerIn: parent
        visible: !parent.small
        text: parent.label
        color: parent.textColor
        font.family: "Roboto"
        font.pixelSize: parent.fontSize
    }
}
