import QtQuick
import QtQuick.Templates as T

// Material 3 range slider: the Slider's track and handles, the active part between the two handles.
T.RangeSlider {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.primary
    property color inactiveTrackColor: theme.surfaceContainerHighest
    property color handleColor: theme.primary
    property real trackHeight: 4

    readonly property color disabledContent: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)
    readonly property color disabledContainer: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContainerOpacity)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            first.implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             first.implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    component Handle: Item {
        id: handle
        required property QtObject node
        implicitWidth: 20
        implicitHeight: 20
        x: control.leftPadding + node.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2

        Item {
            anchors.centerIn: parent
            width: 40
            height: 40
            StateLayer {
                theme: control.theme
                radius: 20
                color: control.handleColor
                pressed: handle.node.pressed
                hovered: handle.node.hovered
                focused: handle.node.handle && handle.node.handle.activeFocus && control.visualFocus
                dragged: handle.node.pressed
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.enabled ? control.handleColor : control.disabledContent
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.enabled ? control.theme.elevationLevels[1] : 0
            }
        }
    }

    first.handle: Handle { node: control.first }
    second.handle: Handle { node: control.second }

    background: Item {
        implicitWidth: 200
        implicitHeight: 20
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: control.trackHeight

        readonly property real travel: width - 20
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: control.enabled ? control.inactiveTrackColor : control.disabledContainer
        }
        Rectangle {
            x: control.first.visualPosition * parent.travel + 10
            width: (control.second.visualPosition - control.first.visualPosition) * parent.travel
            height: parent.height
            color: control.enabled ? control.activeTrackColor : control.disabledContent
        }
    }
}
