import QtQuick
import QtQuick.Templates as T

// The common form of the Material 3 common buttons: a 40 dp pill with an optional leading icon and a
// label. The variants only bind the colors, outline and elevation.
T.Button {
    id: control

    required property QtObject theme
    property color containerColor: "transparent"
    property color contentColor: theme.primary
    property color disabledContainerColor: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContainerOpacity)
    property color disabledContentColor: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real elevation: theme.elevationLevels[0]
    property real hoverElevation: elevation
    property real cornerRadius: 9999 // full: a pill
    property string glyph: ""
    property string glyphFamily: "Material Icons"

    readonly property color currentContentColor: enabled ? contentColor : disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    leftPadding: glyph.length > 0 ? 16 : 24
    rightPadding: 24
    topPadding: 10
    bottomPadding: 10
    spacing: 8
    font: theme.labelLarge

    contentItem: Row {
        spacing: control.spacing
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            text: control.glyph
            font.family: control.glyphFamily
            color: control.currentContentColor
            visible: text.length > 0
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.currentContentColor
            elide: Text.ElideRight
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
