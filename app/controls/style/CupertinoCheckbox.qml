import QtQuick
import QtQuick.Templates as T

// iOS-style checkbox: an 18 dp rounded square with a thin gray outline, filled with the active color and
// a white check mark when checked (a dash when mixed).
T.CheckBox {
    id: control

    required property QtObject theme
    property color activeColor: theme.primary
    property color checkColor: "#FFFFFF"
    property color inactiveColor: "transparent"
    property color outlineColor: theme.dark ? "#8E8E93" : "#C7C7CC" // iOS system gray
    property real outlineWidth: 1
    property real boxRadius: 4
    property color labelColor: theme.onSurface
    property bool labelFirst: false
    readonly property bool boxOnRight: mirrored !== labelFirst
    readonly property bool filled: checkState !== Qt.Unchecked

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 7
    spacing: 10
    font: theme.bodyMedium
    opacity: enabled ? 1 : 0.5
    nextCheckState: function() { return checkState }

    indicator: Rectangle {
        objectName: "box"
        implicitWidth: 18
        implicitHeight: 18
        x: control.text ? (control.boxOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: control.boxRadius
        color: control.filled ? control.activeColor : control.inactiveColor
        border.width: control.filled ? 0 : control.outlineWidth
        border.color: control.outlineColor

        Rectangle {
            visible: control.checkState === Qt.Checked
            x: 3; y: 9
            width: 5; height: 2
            rotation: 45
            transformOrigin: Item.Right
            antialiasing: true
            color: control.checkColor
        }
        Rectangle {
            visible: control.checkState === Qt.Checked
            x: 6; y: 10
            width: 10; height: 2
            rotation: -50
            transformOrigin: Item.Left
            antialiasing: true
            color: control.checkColor
        }
        Rectangle {
            visible: control.checkState === Qt.PartiallyChecked
            anchors.centerIn: parent
            width: 10; height: 2
            color: control.checkColor
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.boxOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.boxOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.theme.disabledContentColor
        verticalAlignment: Text.AlignVCenter
    }
}
