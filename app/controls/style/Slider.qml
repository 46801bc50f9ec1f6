import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 slider in two looks. The 2023 look (`year2023`, the default): a 4 dp track, the active part
// in the primary color, and a 20 dp round handle. The newer look: a 16 dp track split by a 4 x 44 dp bar
// handle with a 6 dp gap on each side. Both show tick marks for discrete sliders, an optional secondary
// track position, and the value indicator bubble (`valueText`) while the handle is pressed.
T.Slider {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.primary
    property color inactiveTrackColor: theme.surfaceContainerHighest
    property color secondaryTrackColor: theme.primary
    property color handleColor: theme.primary
    property bool year2023: true
    property real trackHeight: year2023 ? 4 : 16
    // Where the secondary track ends, 0 to 1; negative: no secondary track.
    property real secondaryPosition: -1
    // Discrete steps (0: continuous); each step end gets a tick mark.
    property int divisions: 0
    // The value indicator's text; shown while pressed when showValueIndicator is set.
    property string valueText: ""
    property bool showValueIndicator: false

    readonly property color disabledContent: theme.disabledContentColor
    readonly property color disabledContainer: theme.disabledContainerColor
    readonly property real handleWidth: year2023 ? 20 : 4
    readonly property real gap: year2023 ? 0 : 6

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 10

    handle: Item {
        implicitWidth: control.year2023 ? 20 : 4
        implicitHeight: control.year2023 ? 20 : 44
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2

        Item {
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: control.year2023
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
            anchors.centerIn: parent
            width: control.year2023 ? parent.width : (control.pressed ? 2 : 4)
            height: parent.height
            radius: Math.min(width, height) / 2
            color: control.enabled ? control.handleColor : control.disabledContent
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.enabled && control.year2023 ? control.theme.elevationLevels[1] : 0
            }
        }
        FocusRing {
            theme: control.theme
            shapeRadius: Math.min(width, height) / 2
            visible: control.visualFocus
        }

        // The value indicator: a bubble above the handle.
        Rectangle {
            objectName: "valueIndicator"
            visible: control.showValueIndicator && control.pressed && control.valueText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: control.year2023 ? 8 : 4
            width: Math.max(28, bubbleText.implicitWidth + 16)
            height: 28
            radius: 14
            color: control.theme.inverseSurface
            Text {
                id: bubbleText
                anchors.centerIn: parent
                text: control.valueText
                font: control.theme.labelMedium
                color: control.theme.onInverseSurface
            }
        }
    }

    background: Item {
        implicitWidth: 200
        implicitHeight: control.year2023 ? 20 : 44
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: control.trackHeight

        // Centre of the handle along the track.
        readonly property real handleCentre: control.visualPosition * (width - control.handleWidth) + control.handleWidth / 2
        readonly property real radius: control.year2023 ? height / 2 : Math.min(height / 2, 8)

        Rectangle {
            objectName: "inactiveTrack"
            x: control.year2023 ? 0 : parent.handleCentre + control.handleWidth / 2 + control.gap
            width: parent.width - x
            height: parent.height
            radius: parent.radius
            color: control.enabled ? control.inactiveTrackColor : control.disabledContainer
        }
        Rectangle {
            objectName: "secondaryTrack"
            visible: control.secondaryPosition > control.visualPosition
            x: control.year2023 ? 0 : parent.handleCentre + control.handleWidth / 2 + control.gap
            width: Math.max(0, control.secondaryPosition * (parent.width - control.handleWidth) + control.handleWidth / 2 - x)
            height: parent.height
            radius: parent.radius
            color: control.enabled ? control.secondaryTrackColor : control.disabledContainer
            opacity: 0.38
        }
        Rectangle {
            objectName: "activeTrack"
            width: Math.max(0, parent.handleCentre - (control.year2023 ? 0 : control.handleWidth / 2 + control.gap))
            height: parent.height
            radius: parent.radius
            color: control.enabled ? control.activeTrackColor : control.disabledContent
        }
        Repeater {
            model: control.divisions > 0 ? control.divisions + 1 : 0
            Rectangle {
                required property int index
                readonly property real position: index / control.divisions
                width: 2
                height: 2
                radius: 1
                x: position * (parent.width - control.handleWidth) + control.handleWidth / 2 - 1
                y: (parent.height - height) / 2
                color: position <= control.visualPosition ? control.theme.onPrimary : control.theme.onSurfaceVariant
                opacity: control.enabled ? 0.38 : 0.2
            }
        }
    }
}
