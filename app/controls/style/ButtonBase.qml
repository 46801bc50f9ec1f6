import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// The common form of the Material 3 common buttons: a 40 dp pill with an optional leading icon and a
// label. The variants only bind the colors, outline and elevation. A renderer may put a control in
// place of the label ("labelSlot", with `customLabel`) or of the icon ("leadingSlot", `customLeading`),
// and override any of the style properties below (a button style resolved for the current state);
// `literalOverlay` paints `overlayColor` as given instead of at the state layer's opacities.
T.Button {
    id: control

    required property QtObject theme
    property color containerColor: "transparent"
    property color contentColor: theme.primary
    property color disabledContainerColor: theme.disabledContainerColor
    property color disabledContentColor: theme.disabledContentColor
    property color overlayColor: contentColor
    property bool literalOverlay: false
    property color iconColor: contentColor
    property color shadowColor: theme.shadow
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real elevation: theme.elevationLevels[0]
    property real hoverElevation: elevation
    property real cornerRadius: 9999 // full: a pill
    property real iconSize: 18
    property real minimumWidth: 48
    property real minimumHeight: 40
    property real maximumWidth: Infinity
    property real maximumHeight: Infinity
    property int animationDuration: 200
    property real alignX: 0
    property real alignY: 0
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property bool customLabel: false
    property bool customLeading: false

    readonly property color currentContentColor: enabled ? contentColor : disabledContentColor
    readonly property color currentIconColor: enabled ? iconColor : disabledContentColor
    readonly property bool hasLeading: customLeading || glyph.length > 0

    implicitWidth: Math.min(maximumWidth, Math.max(minimumWidth, implicitBackgroundWidth + leftInset + rightInset,
                                                   implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.min(maximumHeight, Math.max(minimumHeight, implicitBackgroundHeight + topInset + bottomInset,
                                                     implicitContentHeight + topPadding + bottomPadding))

    leftPadding: hasLeading ? 16 : 24
    rightPadding: 24
    topPadding: 10
    bottomPadding: 10
    spacing: 8
    font: theme.labelLarge

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            spacing: control.spacing
            x: Math.max(0, (parent.width - width) * (control.alignX + 1) / 2)
            y: (parent.height - height) * (control.alignY + 1) / 2
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                size: control.iconSize
                text: control.glyph
                font.family: control.glyphFamily
                color: control.currentIconColor
                visible: !control.customLeading && text.length > 0
            }
            Item {
                objectName: "leadingSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.customLeading
                width: childrenRect.width
                height: childrenRect.height
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.customLabel
                text: control.text
                font: control.font
                color: control.currentContentColor
            }
            Item {
                objectName: "labelSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.customLabel
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }

    background: Rectangle {
        implicitWidth: 48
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
            Behavior on elevation { NumberAnimation { duration: control.animationDuration } }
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
