import QtQuick
import QtQuick.Templates as T

// Material 3 menu item: 48 dp, a leading icon, the label and an optional trailing text (a shortcut).
T.MenuItem {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property string trailingText: ""

    readonly property color disabledContent: theme.disabledContentColor
    readonly property string leading: checkable && checked ? "check" : glyph

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    spacing: 12
    font: theme.labelLarge

    contentItem: Row {
        spacing: control.spacing
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            text: control.leading
            font.family: control.checkable && control.checked ? "Material Icons" : control.glyphFamily
            color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
            visible: text.length > 0
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.enabled ? control.theme.onSurface : control.disabledContent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.trailingText
            visible: text.length > 0
            font: control.font
            color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
        }
    }

    background: Item {
        implicitWidth: 112
        implicitHeight: 48
        StateLayer {
            theme: control.theme
            color: control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered || control.highlighted
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
    }
}
