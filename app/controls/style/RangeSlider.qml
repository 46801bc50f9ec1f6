import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 range slider: the Slider's track and handles, the active part between the two handles.
T.RangeSlider {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.primary
    property color inactiveTrackColor: theme.surfaceContainerHighest
    property color handleColor: theme.primary
    property real trackHeight: 4
    property int divisions: 0
    // The value indicators' texts, shown while their handle is pressed.
    property string firstValueText: ""
    property string secondValueText: ""

    readonly property color disabledContent: theme.disabledContentColor
    readonly property color disabledContainer: theme.disabledContainerColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            first.implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             first.implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    component Handle: Item {
        id: handle
        required property QtObject node
        property string valueText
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
            visible: handle.node.pressed && handle.valueText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
            width: Math.max(28, bubble.implicitWidth + 16)
            height: 28
            radius: 14
            color: control.theme.inverseSurface
            Text {
                id: bubble
                anchors.centerIn: parent
                text: handle.valueText
                font: control.theme.labelMedium
                color: control.theme.onInverseSurface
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

    first.handle: Handle { objectName: "firstHandle"; node: control.first; valueText: control.firstValueText }
    second.handle: Handle { objectName: "secondHandle"; node: control.second; valueText: control.secondValueText }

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
