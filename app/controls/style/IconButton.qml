import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 standard icon button (40 dp, 24 dp icon); the other icon buttons bind its colors. As a
// toggle (checkable) it shows its selected state. A renderer may put a control in place of the glyph
// ("labelSlot", with `customLabel`) and override the style properties (see ButtonBase).
T.Button {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property color containerColor: "transparent"
    property color contentColor: checkable && checked ? theme.primary : theme.onSurfaceVariant
    property color disabledContainerColor: "transparent"
    property color disabledContentColor: theme.disabledContentColor
    property color overlayColor: contentColor
    property bool literalOverlay: false
    property color iconColor: contentColor
    property color shadowColor: theme.shadow
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real elevation: 0
    property real hoverElevation: elevation
    property real cornerRadius: 9999
    property real iconSize: 24
    property real minimumWidth: 40
    property real minimumHeight: 40
    property real maximumWidth: Infinity
    property real maximumHeight: Infinity
    property int animationDuration: 200
    property real alignX: 0
    property real alignY: 0
    property bool customLabel: false

    readonly property color currentContentColor: enabled ? iconColor : disabledContentColor

    implicitWidth: Math.min(maximumWidth, Math.max(minimumWidth, implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.min(maximumHeight, Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding))
    padding: 8

    contentItem: Item {
        implicitWidth: control.customLabel ? slot.width : control.iconSize
        implicitHeight: control.customLabel ? slot.height : control.iconSize
        Glyph {
            x: (parent.width - width) * (control.alignX + 1) / 2
            y: (parent.height - height) * (control.alignY + 1) / 2
            size: control.iconSize
            text: control.glyph
            font.family: control.glyphFamily
            color: control.currentContentColor
            visible: !control.customLabel
        }
        Item {
            id: slot
            objectName: "labelSlot"
            x: (parent.width - width) * (control.alignX + 1) / 2
            y: (parent.height - height) * (control.alignY + 1) / 2
            width: childrenRect.width
            height: childrenRect.height
            visible: control.customLabel
        }
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: Math.min(control.cornerRadius, height / 2)
        color: control.enabled ? control.containerColor : control.disabledContainerColor
        border.width: control.outlineWidth
        border.color: control.outlineColor

        Shadow {
            theme: control.theme
            radius: parent.radius
            color: control.shadowColor
            elevation: !control.enabled ? 0 : control.hovered ? control.hoverElevation : control.elevation
        }
        StateLayer {
            theme: control.theme
            radius: parent.radius
            color: control.overlayColor
            literal: control.literalOverlay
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
