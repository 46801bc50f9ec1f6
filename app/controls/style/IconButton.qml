import QtQuick
import QtQuick.Templates as T

// Material 3 standard icon button (40 dp, 24 dp icon); the other icon buttons bind its colors.
T.Button {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property color containerColor: "transparent"
    property color contentColor: checkable && checked ? theme.primary : theme.onSurfaceVariant
    property color disabledContainerColor: "transparent"
    property color disabledContentColor: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real iconSize: 24

    readonly property color currentContentColor: enabled ? contentColor : disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 8

    contentItem: Item {
        implicitWidth: control.iconSize
        implicitHeight: control.iconSize
        Glyph {
            anchors.centerIn: parent
            size: control.iconSize
            text: control.glyph
            font.family: control.glyphFamily
            color: control.currentContentColor
        }
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: height / 2
        color: control.enabled ? control.containerColor : control.disabledContainerColor
        border.width: control.outlineWidth
        border.color: control.outlineColor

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
