import QtQuick
import QtQuick.Templates as T

// Material 3 list item: 56 dp with one line, 72 dp with a supporting text, a leading icon and a
// trailing icon or text.
T.ItemDelegate {
    id: control

    required property QtObject theme
    property string supportingText: ""
    property string leadingGlyph: ""
    property string trailingGlyph: ""
    property string trailingText: ""
    property string glyphFamily: "Material Icons"
    property bool selected: false
    property color containerColor: selected ? theme.secondaryContainer : "transparent"

    readonly property color disabledContent: theme.disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 24
    topPadding: 8
    bottomPadding: 8
    spacing: 16
    font: theme.bodyLarge

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: control.spacing
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                text: control.leadingGlyph
                font.family: control.glyphFamily
                color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
                visible: text.length > 0
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - trailing.width - (trailing.visible ? control.spacing : 0)
                Text {
                    width: parent.width
                    text: control.text
                    font: control.font
                    color: control.enabled ? control.theme.onSurface : control.disabledContent
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    visible: text.length > 0
                    text: control.supportingText
                    font: control.theme.bodyMedium
                    color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                visible: control.trailingGlyph.length > 0 || control.trailingText.length > 0
                width: visible ? Math.max(trailingIcon.width, trailingLabel.implicitWidth) : 0
                height: Math.max(trailingIcon.height, trailingLabel.implicitHeight)
                Glyph {
                    id: trailingIcon
                    anchors.centerIn: parent
                    text: control.trailingGlyph
                    font.family: control.glyphFamily
                    color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
                }
                Text {
                    id: trailingLabel
                    anchors.centerIn: parent
                    visible: control.trailingGlyph.length === 0
                    text: control.trailingText
                    font: control.theme.labelSmall
                    color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
                }
            }
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: control.supportingText.length > 0 ? 72 : 56
        color: control.containerColor
        StateLayer {
            theme: control.theme
            color: control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
    }
}
