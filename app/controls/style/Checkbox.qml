import QtQuick
import QtQuick.Templates as T

// Material 3 checkbox: an 18 dp box with a 2 dp outline, filled with the primary color when checked
// (a check mark) or partially checked (a dash), inside a 40 dp state layer.
T.CheckBox {
    id: control

    required property QtObject theme
    property bool isError: false
    property color checkedColor: isError ? theme.error : theme.primary
    property color markColor: isError ? theme.onError : theme.onPrimary
    property color outlineColor: isError ? theme.error : theme.onSurfaceVariant
    property real outlineWidth: 2
    property real boxRadius: 2
    property color labelColor: theme.onSurface
    // The label before the box instead of after it.
    property bool labelFirst: false
    readonly property bool boxOnRight: mirrored !== labelFirst

    readonly property bool filled: checkState !== Qt.Unchecked
    readonly property color disabledContent: theme.disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 8
    font: theme.bodyMedium
    // The renderer decides the next state (tristate order, list tile clicks); a click only reports itself.
    nextCheckState: function() { return checkState }

    indicator: Item {
        implicitWidth: 40
        implicitHeight: 40
        x: control.text ? (control.boxOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        StateLayer {
            theme: control.theme
            radius: 20
            color: control.filled ? control.checkedColor : control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
        }

        Rectangle {
            objectName: "box"
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: control.boxRadius
            color: !control.filled ? "transparent" : control.enabled ? control.checkedColor : control.disabledContent
            border.width: control.filled ? 0 : control.outlineWidth
            border.color: control.enabled ? control.outlineColor : control.disabledContent

            // Check mark: two strokes; partially checked: one dash.
            Rectangle {
                visible: control.checkState === Qt.Checked
                x: 3; y: 9
                width: 5; height: 2
                rotation: 45
                transformOrigin: Item.Right
                antialiasing: true
                color: control.enabled ? control.markColor : control.theme.surface
            }
            Rectangle {
                visible: control.checkState === Qt.Checked
                x: 6; y: 10
                width: 10; height: 2
                rotation: -50
                transformOrigin: Item.Left
                antialiasing: true
                color: control.enabled ? control.markColor : control.theme.surface
            }
            Rectangle {
                visible: control.checkState === Qt.PartiallyChecked
                anchors.centerIn: parent
                width: 10; height: 2
                color: control.enabled ? control.markColor : control.theme.surface
            }
        }

        FocusRing {
            theme: control.theme
            shapeRadius: 20
            anchors.margins: 0
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.boxOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.boxOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.disabledContent
        verticalAlignment: Text.AlignVCenter
    }
}
