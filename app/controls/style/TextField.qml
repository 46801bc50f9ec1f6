import QtQuick
import QtQuick.Templates as T

// Material 3 text field, filled (default) or outlined: a 56 dp container with a floating label,
// optional leading/trailing icons, prefix and suffix texts, and a helper or error line below.
T.TextField {
    id: control

    required property QtObject theme
    property bool outlined: false
    property string labelText: ""
    property string helperText: ""
    property string errorText: ""
    property string prefixText: ""
    property string suffixText: ""
    property string leadingGlyph: ""
    property string trailingGlyph: ""
    property string glyphFamily: "Material Icons"
    property color containerColor: outlined ? "transparent" : theme.surfaceContainerHighest

    readonly property bool isError: errorText.length > 0
    readonly property bool floated: activeFocus || length > 0 || preeditText.length > 0
    readonly property string supportingText: isError ? errorText : helperText
    readonly property real supportingHeight: supportingText.length > 0 ? 4 + 16 : 0
    readonly property real fieldHeight: 56
    readonly property color disabledContent: theme.disabledContentColor
    readonly property color accentColor: !enabled ? disabledContent : isError ? theme.error : theme.primary
    readonly property color indicatorColor: !enabled ? disabledContent
        : isError ? theme.error : activeFocus ? theme.primary
        : hovered ? theme.onSurface : outlined ? theme.outline : theme.onSurfaceVariant
    readonly property color labelColor: !enabled ? disabledContent
        : isError ? theme.error : activeFocus ? theme.primary : theme.onSurfaceVariant
    readonly property bool labelOnTop: labelText.length > 0 && !outlined
    readonly property real leadingWidth: leadingGlyph.length > 0 ? 52 : 16
    readonly property real trailingWidth: trailingGlyph.length > 0 ? 52 : 16

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: fieldHeight + supportingHeight

    bottomInset: supportingHeight
    leftPadding: leadingWidth + (prefix.visible ? prefix.implicitWidth + 2 : 0)
    rightPadding: trailingWidth + (suffix.visible ? suffix.implicitWidth + 2 : 0)
    topPadding: labelOnTop ? 24 : 16
    bottomPadding: supportingHeight + (labelOnTop ? 8 : 16)

    font: theme.bodyLarge
    color: enabled ? theme.onSurface : disabledContent
    selectionColor: theme.selectionColor
    selectedTextColor: theme.onSurface
    placeholderTextColor: theme.onSurfaceVariant
    verticalAlignment: TextInput.AlignVCenter
    cursorDelegate: Rectangle {
        width: 2
        color: control.accentColor
        visible: control.activeFocus && control.cursorVisible
    }

    // The placeholder shows only while the label is floated away (or there is no label).
    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && control.preeditText.length === 0
                 && (control.labelText.length === 0 || control.activeFocus)
    }
    Text {
        id: prefix
        x: control.leadingWidth
        y: control.topPadding
        height: control.availableHeight
        text: control.prefixText
        font: control.font
        color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
        verticalAlignment: Text.AlignVCenter
        visible: text.length > 0 && (control.floated || control.labelText.length === 0)
    }
    Text {
        id: suffix
        x: control.width - control.trailingWidth - width
        y: control.topPadding
        height: control.availableHeight
        text: control.suffixText
        font: control.font
        color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
        verticalAlignment: Text.AlignVCenter
        visible: text.length > 0 && (control.floated || control.labelText.length === 0)
    }
    Glyph {
        x: 12
        y: (control.fieldHeight - height) / 2
        text: control.leadingGlyph
        font.family: control.glyphFamily
        color: control.enabled ? control.theme.onSurfaceVariant : control.disabledContent
    }
    Glyph {
        x: control.width - 12 - width
        y: (control.fieldHeight - height) / 2
        text: control.trailingGlyph
        font.family: control.glyphFamily
        color: !control.enabled ? control.disabledContent : control.isError ? control.theme.error : control.theme.onSurfaceVariant
    }

    // Floating label: body large resting in the middle, body small when floated (scaled, not re-laid).
    Text {
        id: label
        objectName: "label"
        x: control.floated && control.outlined ? 16 : control.leadingWidth
        y: !control.floated ? (control.fieldHeight - height) / 2
           : control.outlined ? -height / 2 * scale : 8
        text: control.labelText
        font: control.theme.bodyLarge
        color: control.labelColor
        visible: text.length > 0
        scale: control.floated ? control.theme.bodySmall.pixelSize / control.theme.bodyLarge.pixelSize : 1
        transformOrigin: Item.TopLeft
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }

    Text {
        objectName: "supportingText"
        x: 16
        y: control.fieldHeight + 4
        width: control.width - 32
        text: control.supportingText
        font: control.theme.bodySmall
        color: !control.enabled ? control.disabledContent : control.isError ? control.theme.error : control.theme.onSurfaceVariant
        visible: text.length > 0
        elide: Text.ElideRight
    }

    background: Item {
        implicitWidth: 210
        implicitHeight: control.fieldHeight

        // Filled: a container with rounded top corners (the bottom ones are hidden by a clip) and an
        // active indicator line.
        Item {
            anchors.fill: parent
            visible: !control.outlined
            clip: true
            Rectangle {
                width: parent.width
                height: parent.height + radius
                radius: control.theme.shapeExtraSmall
                color: control.enabled ? control.containerColor
                     : control.theme.disabledFillColor
            }
            Rectangle {
                anchors.fill: parent
                color: control.theme.onSurface
                opacity: control.hovered && control.enabled && !control.activeFocus ? control.theme.hoverOpacity : 0
            }
            Rectangle {
                objectName: "activeIndicator"
                anchors.bottom: parent.bottom
                width: parent.width
                height: control.activeFocus ? 2 : 1
                color: control.indicatorColor
            }
        }

        // Outlined: the outline with a gap in its top edge for the floated label, drawn as three
        // rectangular clips of one rounded border (left of the gap, right of it, below its row).
        Item {
            id: outline
            anchors.fill: parent
            visible: control.outlined
            readonly property real gapStart: control.floated && control.labelText.length > 0 ? 12 : 0
            readonly property real gapEnd: control.floated && control.labelText.length > 0
                ? 16 + label.implicitWidth * label.scale + 4 : 0
            readonly property real strokeWidth: control.activeFocus || control.isError ? 2 : 1

            component Piece: Item {
                clip: true
                Rectangle {
                    x: -parent.x
                    y: -parent.y
                    width: outline.width
                    height: outline.height
                    radius: control.theme.shapeExtraSmall
                    color: "transparent"
                    border.width: outline.strokeWidth
                    border.color: control.indicatorColor
                }
            }
            Piece { x: 0; y: 0; width: outline.gapStart > 0 ? outline.gapStart : outline.width; height: outline.height }
            Piece { x: outline.gapEnd; y: 0; width: outline.gapEnd > 0 ? outline.width - outline.gapEnd : 0; height: outline.height }
            Piece { x: outline.gapStart; y: outline.height / 2; width: outline.gapEnd - outline.gapStart; height: outline.height / 2 }
        }
    }
}
