import QtQuick
import QtQuick.Templates as T

// iOS-style radio: an 18 dp circle with a thin outline; selected, it fills with the active color around a
// white dot, or shows a check mark in the check-mark style.
T.RadioButton {
    id: control

    required property QtObject theme
    property color activeColor: theme.primary
    property color inactiveColor: theme.dark ? "#1C1C1E" : "#FFFFFF"
    property color fillColor: "#FFFFFF"
    property color outlineColor: theme.dark ? "#8E8E93" : "#C7C7CC" // iOS system gray
    property bool checkmarkStyle: false
    property color labelColor: theme.onSurface
    property bool labelFirst: false
    readonly property bool buttonOnRight: mirrored !== labelFirst

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 7
    spacing: 10
    font: theme.bodyMedium
    opacity: enabled ? 1 : 0.5
    autoExclusive: false
    checkable: false

    indicator: Rectangle {
        objectName: "circle"
        implicitWidth: 18
        implicitHeight: 18
        x: control.text ? (control.buttonOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: width / 2
        color: control.checked && !control.checkmarkStyle ? control.activeColor : control.inactiveColor
        border.width: control.checked && !control.checkmarkStyle ? 0 : 1
        border.color: control.outlineColor
        visible: !control.checkmarkStyle || control.checked

        Rectangle {
            anchors.centerIn: parent
            width: 7; height: 7
            radius: 3.5
            color: control.fillColor
            visible: control.checked && !control.checkmarkStyle
        }
        Text {
            anchors.centerIn: parent
            visible: control.checked && control.checkmarkStyle
            text: "\u2713"
            font.pixelSize: 16
            font.bold: true
            color: control.activeColor
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.buttonOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.buttonOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.theme.disabledContentColor
        verticalAlignment: Text.AlignVCenter
    }
}
