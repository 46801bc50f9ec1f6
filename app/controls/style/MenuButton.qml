import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// A menu entry or menu bar button: an optional leading icon or control, the label (text or a control)
// and, at the far end, an optional trailing control or glyph (the submenu arrow). A check entry
// (`checkable`) shows a check in front of the label while `checked`. `highlighted` shows the hover layer
// (the entry chosen with the keyboard). A text label longer than `maximumRowWidth` allows is cut at the
// row's end, or wraps onto more lines with `wrapLabel`. The colors, paddings, shape and sizes take a
// button style as ButtonBase does.
T.AbstractButton {
    id: control

    required property QtObject theme
    property color containerColor: "transparent"
    property color contentColor: theme.onSurface
    property color disabledContainerColor: "transparent"
    property color disabledContentColor: theme.disabledContentColor
    property color overlayColor: contentColor
    property bool literalOverlay: false
    property color iconColor: theme.onSurfaceVariant
    property color shadowColor: theme.shadow
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real elevation: 0
    property real hoverElevation: elevation
    property real cornerRadius: 0
    property real iconSize: 24
    property real minimumWidth: 48
    property real minimumHeight: 48
    property real maximumWidth: Infinity
    property real maximumHeight: Infinity
    property int animationDuration: 200
    property real alignX: -1
    property real alignY: 0
    property string glyph: ""
    property string glyphFamily: "Material Icons"
    property string trailingGlyph: ""
    property bool customLabel: false
    property bool customLeading: false
    property bool customTrailing: false
    property bool highlighted: false
    property real maximumRowWidth: Infinity
    property bool wrapLabel: false

    readonly property color currentContentColor: enabled ? contentColor : disabledContentColor
    readonly property color currentIconColor: enabled ? iconColor : disabledContentColor
    readonly property string leadingGlyph: checkable && checked ? "check" : glyph
    readonly property bool hasLeading: customLeading || leadingGlyph.length > 0 || checkable
    readonly property bool hasTrailing: customTrailing || trailingGlyph.length > 0
    // The room a text label has in a row of maximumRowWidth (none of it depends on the label).
    readonly property real labelMaxWidth: Math.max(0, maximumRowWidth - leftPadding - rightPadding
                                                   - (hasLeading ? (customLeading ? leadingSlot.width : iconSize) + spacing : 0)
                                                   - (hasTrailing ? trailing.implicitWidth + spacing : 0))

    implicitWidth: Math.min(maximumWidth, Math.max(minimumWidth, implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.min(maximumHeight, Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding))

    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    spacing: 12
    font: theme.labelLarge
    focusPolicy: Qt.StrongFocus

    contentItem: Item {
        implicitWidth: row.implicitWidth + (control.hasTrailing ? control.spacing + trailing.implicitWidth : 0)
        implicitHeight: Math.max(row.implicitHeight, trailing.implicitHeight)
        Row {
            id: row
            spacing: control.spacing
            x: Math.max(0, (parent.width - (control.hasTrailing ? control.spacing + trailing.width : 0) - width)
                           * (control.alignX + 1) / 2)
            y: (parent.height - height) * (control.alignY + 1) / 2
            Glyph {
                objectName: "leadingGlyph"
                anchors.verticalCenter: parent.verticalCenter
                size: control.iconSize
                text: control.leadingGlyph
                font.family: control.checkable && control.checked ? "Material Icons" : control.glyphFamily
                color: control.currentIconColor
                visible: !control.customLeading && (text.length > 0 || control.checkable)
                // A check entry keeps the room of its check while unchecked (positioners skip empty items).
                width: visible ? size : 0
                height: visible ? size : 0
            }
            Item {
                id: leadingSlot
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
                width: Math.min(implicitWidth, control.labelMaxWidth)
                wrapMode: control.wrapLabel ? Text.Wrap : Text.NoWrap
                clip: !control.wrapLabel && implicitWidth > width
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
        Item {
            id: trailing
            implicitWidth: control.customTrailing ? trailingSlot.width : trailingIcon.width
            implicitHeight: control.customTrailing ? trailingSlot.height : trailingIcon.height
            width: implicitWidth
            height: implicitHeight
            x: parent.width - width
            y: (parent.height - height) / 2
            visible: control.hasTrailing
            Glyph {
                id: trailingIcon
                size: control.iconSize
                text: control.trailingGlyph
                color: control.currentIconColor
                visible: !control.customTrailing
            }
            Item {
                id: trailingSlot
                objectName: "trailingSlot"
                visible: control.customTrailing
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

        // Menu rows rarely have an elevation: their shadow is made only when they do.
        Loader {
            anchors.fill: parent
            z: -1
            active: control.elevation > 0 || control.hoverElevation > 0
            sourceComponent: Shadow {
                theme: control.theme
                radius: Math.min(control.cornerRadius, control.background.height / 2)
                color: control.shadowColor
                elevation: !control.enabled ? 0 : control.hovered ? control.hoverElevation : control.elevation
            }
        }
        StateLayer {
            theme: control.theme
            radius: parent.radius
            color: control.overlayColor
            literal: control.literalOverlay
            pressed: control.pressed
            hovered: control.enabled && (control.hovered || control.highlighted)
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
    }
}
