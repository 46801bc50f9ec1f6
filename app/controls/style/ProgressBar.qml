import QtQuick
import QtQuick.Templates as T

// Material 3 linear progress indicator: a 4 dp track; indeterminate, two bars sweep across it.
T.ProgressBar {
    id: control

    required property QtObject theme
    property color indicatorColor: theme.primary
    property color trackColor: theme.surfaceContainerHighest
    property real trackHeight: 4

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: control.trackHeight
        clip: control.indeterminate

        Rectangle {
            objectName: "bar"
            visible: !control.indeterminate
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: control.indicatorColor
        }
        Rectangle {
            id: primaryBar
            visible: control.indeterminate
            height: parent.height
            radius: height / 2
            color: control.indicatorColor
            property real t: 0
            x: (t * 1.6 - 0.5) * parent.width
            width: parent.width * (0.2 + 0.5 * Math.sin(Math.PI * t))
        }
        Rectangle {
            visible: control.indeterminate
            height: parent.height
            radius: height / 2
            color: control.indicatorColor
            property real t: (primaryBar.t + 0.55) % 1
            x: (t * 1.6 - 0.6) * parent.width
            width: parent.width * (0.1 + 0.3 * Math.sin(Math.PI * t))
        }
        NumberAnimation {
            target: primaryBar; property: "t"; from: 0; to: 1; duration: 1800
            loops: Animation.Infinite
            running: control.indeterminate && control.visible
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: control.trackHeight
        y: (control.height - height) / 2
        height: control.trackHeight
        radius: height / 2
        color: control.trackColor
    }
}
