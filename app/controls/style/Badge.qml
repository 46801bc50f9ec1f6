import QtQuick
import QtQuick.Templates as T

// Material 3 badge: a 6 dp dot without text, a 16 dp pill with a label small count or text.
T.Control {
    id: control

    required property QtObject theme
    property string text: ""
    property color containerColor: theme.error
    property color contentColor: theme.onError

    implicitWidth: text.length > 0 ? Math.max(16, implicitContentWidth + leftPadding + rightPadding) : 6
    implicitHeight: text.length > 0 ? 16 : 6
    leftPadding: 4
    rightPadding: 4
    font: theme.labelSmall

    contentItem: Text {
        visible: control.text.length > 0
        text: control.text
        font: control.font
        color: control.contentColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: height / 2
        color: control.containerColor
    }
}
