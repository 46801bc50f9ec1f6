import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 chip (assist / filter / input): 32 dp, small corners, an outline when unselected; a
// checkable chip is a filter chip and shows a check mark when selected.
T.Button {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string trailingGlyph: ""
    property string glyphFamily: "Material Icons"
    property color selectedColor: theme.secondaryContainer
    property color contentColor: checked ? theme.onSecondaryContainer : theme.onSurfaceVariant
    property color leadingColor: checked ? theme.onSecondaryContainer : theme.primary
    property color outlineColor: theme.outlineVariant
    property real elevation: theme.elevationLevels[0]

    readonly property color disabledContent: theme.disabledContentColor
    readonly property string leading: checkable && checked ? "check" : glyph

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: leading.length > 0 ? 8 : 16
    rightPadding: trailingGlyph.length > 0 ? 8 : 16
    topPadding: 6
    bottomPadding: 6
    spacing: 8
    font: theme.labelLarge

    contentItem: Row {
        spacing: control.spacing
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            text: control.leading
            font.family: control.checkable && control.checked ? "Material Icons" : control.glyphFamily
            color: control.enabled ? control.leadingColor : control.disabledContent
            visible: text.length > 0
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.enabled ? control.contentColor : control.disabledContent
        }
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            text: control.trailingGlyph
            font.family: control.glyphFamily
            color: control.enabled ? control.contentColor : control.disabledContent
            visible: text.length > 0
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: control.theme.shapeSmall
        color: !control.checked ? "transparent" : control.enabled ? control.selectedColor
             : control.theme.disabledContainerColor
        border.width: control.checked ? 0 : 1
        border.color: control.enabled ? control.outlineColor
             : control.theme.disabledContainerColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.enabled ? control.elevation : 0
        }
        StateLayer {
            theme: control.theme
            radius: parent.radius
            color: control.contentColor
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
            pressX: control.pressX - control.leftInset
            pressY: control.pressY - control.topInset
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }
}
