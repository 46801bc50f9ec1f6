import QtQuick
import QtQuick.Templates as T

// Material 3 radio button: a 20 dp ring with a 10 dp dot when selected, inside a 40 dp state layer.
T.RadioButton {
    id: control

    required property QtObject theme
    property color selectedColor: theme.primary
    property color unselectedColor: theme.onSurfaceVariant
    property color labelColor: theme.onSurface
    // The label before the button instead of after it.
    property bool labelFirst: false
    readonly property bool buttonOnRight: mirrored !== labelFirst

    readonly property color disabledContent: theme.disabledContentColor
    readonly property color ringColor: !enabled ? disabledContent : checked ? selectedColor : unselectedColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 8
    font: theme.bodyMedium
    // The radio group decides the selection: a click only reports itself.
    autoExclusive: false
    checkable: false

    indicator: Item {
        implicitWidth: 40
        implicitHeight: 40
        x: control.text ? (control.buttonOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        StateLayer {
            theme: control.theme
            radius: 20
            color: control.checked ? control.selectedColor : control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
        }
        Rectangle {
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: control.ringColor
            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: control.ringColor
                visible: control.checked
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
        leftPadding: control.indicator && !control.buttonOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.buttonOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.disabledContent
        verticalAlignment: Text.AlignVCenter
    }
}
