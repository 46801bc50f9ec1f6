import QtQuick
import QtQuick.Templates as T

// Material 3 floating action button: 56 dp, large corners, level 3 elevation (4 on hover); with a
// text it is the extended form. `fabSize` "small" (40 dp) and "large" (96 dp) give the other sizes.
T.Button {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property string fabSize: "regular"
    property color containerColor: theme.primaryContainer
    property color contentColor: theme.onPrimaryContainer
    property real elevation: theme.elevationLevels[3]
    property real hoverElevation: theme.elevationLevels[4]

    readonly property real extent: fabSize === "small" ? 40 : fabSize === "large" ? 96 : 56
    readonly property real iconSize: fabSize === "large" ? 36 : 24
    readonly property bool extended: text.length > 0
    readonly property color currentContentColor: enabled ? contentColor
        : Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: extended ? 16 : (extent - iconSize) / 2
    rightPadding: extended ? 20 : (extent - iconSize) / 2
    topPadding: (extent - iconSize) / 2
    bottomPadding: (extent - iconSize) / 2
    spacing: 12
    font: theme.labelLarge

    contentItem: Row {
        spacing: control.spacing
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            size: control.iconSize
            text: control.glyph
            font.family: control.glyphFamily
            color: control.currentContentColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.extended
            text: control.text
            font: control.font
            color: control.currentContentColor
        }
    }

    background: Rectangle {
        implicitWidth: control.extent
        implicitHeight: control.extent
        radius: control.fabSize === "small" ? control.theme.shapeMedium
              : control.fabSize === "large" ? control.theme.shapeExtraLarge : control.theme.shapeLarge
        color: control.enabled ? control.containerColor
             : Qt.rgba(control.theme.onSurface.r, control.theme.onSurface.g, control.theme.onSurface.b, control.theme.disabledContainerOpacity)

        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: !control.enabled ? 0 : control.hovered ? control.hoverElevation : control.elevation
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
