import QtQuick
import QtQuick.Templates as T

// One segment of a Material 3 segmented button: 40 dp, outlined; selected, it is filled with the
// secondary container and shows a check mark. `position` ("first", "middle", "last" or "only") says
// which ends are rounded; neighbours share the outline between them.
T.Button {
    id: control

    required property QtObject theme
    property string position: "only"
    property string glyph: ""
    property string glyphFamily: "Material Icons"

    readonly property color disabledContent: theme.disabledContentColor
    readonly property color disabledOutline: theme.disabledContainerColor
    readonly property color contentColor: !enabled ? disabledContent : checked ? theme.onSecondaryContainer : theme.onSurface
    readonly property string leading: checked ? "check" : glyph
    readonly property bool roundStart: position === "first" || position === "only"
    readonly property bool roundEnd: position === "last" || position === "only"

    checkable: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    spacing: 8
    font: theme.labelLarge

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.spacing
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                text: control.leading
                font.family: control.checked ? "Material Icons" : control.glyphFamily
                color: control.contentColor
                visible: text.length > 0
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.contentColor
            }
        }
    }

    background: Item {
        id: bg
        implicitWidth: 48
        implicitHeight: 40
        clip: true
        readonly property real extension: height / 2
        readonly property color outlineColor: control.enabled ? control.theme.outline : control.disabledOutline

        Rectangle {
            x: control.roundStart ? 0 : -bg.extension
            width: bg.width + (control.roundStart ? 0 : bg.extension) + (control.roundEnd ? 0 : bg.extension)
            height: bg.height
            radius: height / 2
            color: control.checked ? (control.enabled ? control.theme.secondaryContainer : control.disabledOutline) : "transparent"
            border.width: 1
            border.color: bg.outlineColor
            StateLayer {
                theme: control.theme
                radius: parent.radius
                color: control.contentColor
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
                pressX: control.pressX - parent.x
                pressY: control.pressY
            }
        }
        Rectangle {
            visible: !control.roundStart
            width: 1
            height: parent.height
            color: bg.outlineColor
        }
    }
}
