import QtQuick
import QtQuick.Templates as T

// iOS-style switch: a 51 x 31 dp track, green when on, and a 27 dp white thumb with a soft shadow.
T.Switch {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.dark ? "#30D158" : "#34C759" // iOS system green
    property color inactiveTrackColor: theme.dark ? "#39393D" : "#E9E9EA" // iOS system fill
    property color thumbColor: "#FFFFFF"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitIndicatorWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 0
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        objectName: "track"
        implicitWidth: 51
        implicitHeight: 31
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? control.activeTrackColor : control.inactiveTrackColor
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            objectName: "thumb"
            width: control.pressed ? 34 : 27
            height: 27
            radius: height / 2
            y: 2
            x: 2 + control.visualPosition * (parent.width - width - 4)
            color: control.thumbColor
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on width { NumberAnimation { duration: 120 } }
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.theme.elevationLevels[2]
            }
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }
}
