import QtQuick
import QtQuick.Templates as T

// Material 3 navigation drawer destination: a 56 dp tall full-width pill with the icon and the label;
// the selected one is filled with the indicator color (secondary container).
T.AbstractButton {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string selectedGlyph: glyph
    property string glyphFamily: "Material Icons"
    property color indicatorColor: theme.secondaryContainer
    property color containerColor: "transparent"
    property real cornerRadius: 28

    readonly property color contentColor: !enabled ? theme.disabledContentColor
        : checked ? theme.onSecondaryContainer : theme.onSurfaceVariant

    implicitWidth: 16 + 24 + 12 + label.implicitWidth + 24
    implicitHeight: 56
    font: theme.labelLarge

    background: Rectangle {
        radius: control.cornerRadius
        color: control.checked ? control.indicatorColor : control.containerColor
        StateLayer {
            theme: control.theme
            radius: parent.radius
            color: control.contentColor
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Item {
        Glyph {
            id: icon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: control.checked ? control.selectedGlyph : control.glyph
            font.family: control.glyphFamily
            color: control.contentColor
        }
        Text {
            id: label
            x: icon.text.length > 0 ? 16 + 24 + 12 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.contentColor
        }
    }
}
