import QtQuick
import QtQuick.Templates as T

// Material 3 slider: a 4 dp track (active part in the primary color) and a 20 dp handle.
T.Slider {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.primary
    property color inactiveTrackColor: theme.surfaceContainerHighest
    property color handleColor: theme.primary
    property real trackHeight: 4

    readonly property color disabledContent: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)
    readonly property color disabledContainer: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContainerOpacity)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    handle: Item {
        implicitWidth: 20
        implicitHeight: 20
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2

        Item {
            anchors.centerIn: parent
            width: 40
            height: 40
            StateLayer {
                theme: control.theme
                radius: 20
                color: control.handleColor
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
                dragged: control.pressed
            }
        }
        Rectangle {
            objectName: "handle"
            anchors.fill: parent
            radius: width / 2
            color: control.enabled ? control.handleColor : control.disabledContent
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.enabled ? control.theme.elevationLevels[1] : 0
            }
        }
        FocusRing {
            theme: control.theme
            shapeRadius: 10
            visible: control.visualFocus
        }
    }

    background: Item {
        implicitWidth: 200
        implicitHeight: 20
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: control.trackHeight

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: control.enabled ? control.inactiveTrackColor : control.disabledContainer
        }
        Rectangle {
            objectName: "activeTrack"
            width: control.visualPosition * (parent.width - control.handle.width) + control.handle.width / 2
            height: parent.height
            radius: height / 2
            color: control.enabled ? control.activeTrackColor : control.disabledContent
        }
    }
}
