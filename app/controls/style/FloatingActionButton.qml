import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 floating action button: 56 dp, large corners, level 3 elevation (4 on hover); `extended`
// puts the label beside the icon. `fabSize` "small" (40 dp) and "large" (96 dp) give the other sizes. A
// renderer may put controls in place of the icon ("leadingSlot", `customLeading`) and of the label
// ("labelSlot", `customLabel`); `showLabel` without `extended` shows the label alone in the round button.
T.Button {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property string fabSize: "regular"
    property color containerColor: theme.primaryContainer
    property color contentColor: theme.onPrimaryContainer
    property color hoverOverlayColor: "transparent"
    property color focusOverlayColor: "transparent"
    property color pressedOverlayColor: "transparent"
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real elevation: theme.elevationLevels[3]
    property real hoverElevation: theme.elevationLevels[4]
    property real focusElevation: elevation
    property real pressedElevation: elevation
    property real disabledElevation: 0
    property real cornerRadius: fabSize === "small" ? theme.shapeMedium : fabSize === "large" ? theme.shapeExtraLarge
                                                                                             : theme.shapeLarge
    property bool extended: text.length > 0 && glyph.length > 0
    property bool showLabel: extended
    property bool customLabel: false
    property bool customLeading: false

    readonly property real extent: fabSize === "small" ? 40 : fabSize === "large" ? 96 : 56
    readonly property real iconSize: fabSize === "large" ? 36 : 24
    readonly property bool showIcon: customLeading || glyph.length > 0
    readonly property color currentContentColor: enabled ? contentColor : theme.disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: extended ? 16 : Math.max(8, (extent - implicitContentWidth) / 2)
    rightPadding: extended ? 20 : Math.max(8, (extent - implicitContentWidth) / 2)
    topPadding: Math.max(4, (extent - implicitContentHeight) / 2)
    bottomPadding: Math.max(4, (extent - implicitContentHeight) / 2)
    spacing: 12
    font: theme.labelLarge

    contentItem: Row {
        spacing: control.showIcon && control.showLabel ? control.spacing : 0
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            size: control.iconSize
            text: control.glyph
            font.family: control.glyphFamily
            color: control.currentContentColor
            visible: !control.customLeading && control.glyph.length > 0
        }
        Item {
            objectName: "leadingSlot"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.customLeading
            width: childrenRect.width
            height: childrenRect.height
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.showLabel && !control.customLabel
            text: control.text
            font: control.font
            color: control.currentContentColor
        }
        Item {
            objectName: "labelSlot"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.showLabel && control.customLabel
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    background: Rectangle {
        implicitWidth: control.extent
        implicitHeight: control.extent
        radius: Math.min(control.cornerRadius, height / 2)
        color: control.enabled ? control.containerColor : control.theme.disabledContainerColor
        border.width: control.outlineWidth
        border.color: control.outlineColor

        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: !control.enabled ? control.disabledElevation
                     : control.pressed ? control.pressedElevation
                     : control.hovered ? control.hoverElevation
                     : control.activeFocus ? control.focusElevation : control.elevation
        }
        StateLayer {
            theme: control.theme
            radius: parent.radius
            color: control.contentColor
            hoverColor: control.hoverOverlayColor
            focusColor: control.focusOverlayColor
            pressedColor: control.pressedOverlayColor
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
