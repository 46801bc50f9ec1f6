// A Material 3 snack bar at the bottom of its parent; show(text) displays it for 4 seconds.
import QtQuick

Rectangle {
    id: bar

    property alias text: label.text
    readonly property bool shown: state === "shown"

    function show(message) {
        label.text = message
        state = "shown"
        hideTimer.restart()
    }

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: shown ? 12 : -height
    width: Math.min(parent.width - 24, Math.max(label.implicitWidth + 32, 344))
    height: Math.max(48, label.implicitHeight + 28)
    radius: 4
    color: "#322F35" // inverse surface
    opacity: shown ? 1 : 0
    visible: opacity > 0
    state: "hidden"
    states: [State { name: "shown" }, State { name: "hidden" }]

    Behavior on opacity { NumberAnimation { duration: 150 } }
    Behavior on anchors.bottomMargin { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        color: "#F5EFF7" // inverse on surface
        wrapMode: Text.Wrap
        font.pixelSize: 14 // body medium
        font.letterSpacing: 0.25
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: bar.state = "hidden"
    }
}
