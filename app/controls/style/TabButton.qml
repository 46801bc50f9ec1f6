import QtQuick
import QtQuick.Templates as T

// Material 3 primary tab: 48 dp (64 dp with an icon), title small label, a 3 dp primary indicator
// under the content when selected.
T.TabButton {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    // A tab bar that draws its own moving indicator turns the button's off.
    property bool showIndicator: true
    property color selectedContentColor: theme.primary
    property color unselectedContentColor: theme.onSurfaceVariant

    readonly property color contentColor: !enabled
        ? theme.disabledContentColor
        : checked ? selectedContentColor : unselectedContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    font: theme.titleSmall

    contentItem: Item {
        implicitWidth: Math.max(icon.width, label.implicitWidth)
        implicitHeight: column.implicitHeight
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 2
            Glyph {
                id: icon
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.glyph
                font.family: control.glyphFamily
                color: control.contentColor
                visible: text.length > 0
            }
            Text {
                id: label
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.text
                font: control.font
                color: control.contentColor
            }
        }
        Rectangle {
            objectName: "indicator"
            visible: control.checked && control.showIndicator
            anchors.horizontalCenter: parent.horizontalCenter
            y: control.height - control.topPadding - height
            width: Math.max(24, column.width)
            height: 3
            radius: 1.5
            color: control.theme.primary
        }
    }

    background: Item {
        implicitHeight: control.glyph.length > 0 && control.text.length > 0 ? 64 : 48
        StateLayer {
            theme: control.theme
            color: control.checked ? control.theme.primary : control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
    }
}
