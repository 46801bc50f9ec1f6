import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// iOS-style slider: a 4 dp track, tinted up to the value, and a 28 dp white thumb with a shadow.
T.Slider {
    id: control

    required property QtObject theme
    property color activeColor: theme.primary
    property color trackColor: theme.dark ? "#39393D" : "#E9E9EA" // iOS system fill
    property color thumbColor: "#FFFFFF"
    // Discrete steps (0: continuous).
    property int divisions: 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)
    padding: 4
    opacity: enabled ? 1 : 0.5

    handle: Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: width / 2
        color: control.thumbColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.theme.elevationLevels[2]
        }
    }

    background: Item {
        implicitWidth: 200
        implicitHeight: 28
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: control.trackColor
        }
        Rectangle {
            width: control.visualPosition * (parent.width - 28) + 14
            height: parent.height
            radius: 2
            color: control.activeColor
        }
    }
}
