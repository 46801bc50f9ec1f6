import QtQuick
import QtQuick.Templates as T

// iOS-style button: plain (tinted text) or filled (tinted background, white text), at least 44 dp
// tall; pressing dims it.
T.Button {
    id: control

    required property QtObject theme
    property bool filled: false
    property color tintColor: theme.primary
    property color filledContentColor: "#FFFFFF"
    property real cornerRadius: 8

    readonly property color disabledContent: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    font.family: theme.fontFamily
    font.pixelSize: 17
    opacity: pressed ? 0.4 : 1
    Behavior on opacity { NumberAnimation { duration: pressed ? 10 : 120 } }

    contentItem: Text {
        text: control.text
        font: control.font
        color: !control.enabled ? control.disabledContent : control.filled ? control.filledContentColor : control.tintColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 44
        implicitHeight: 44
        radius: control.cornerRadius
        color: !control.filled ? "transparent" : control.enabled ? control.tintColor
             : Qt.rgba(control.theme.onSurface.r, control.theme.onSurface.g, control.theme.onSurface.b, control.theme.disabledContainerOpacity)
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }
}
