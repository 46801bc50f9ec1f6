import QtQuick

// Material 3 input decoration around any content (a text editor, a dropdown's selection): the frame
// (outline, underline or none), the fill, the floating label, the hint, the helper or error line with the
// counter, prefix and suffix texts, the icon before the whole field and the icons inside it.
//
// The content is put into `content` (its implicit height gives the field's height). Decoration elements
// that are controls instead of texts are placed by C++ into the slot items (labelSlot, prefixSlot,
// suffixSlot, iconSlot, prefixIconSlot, suffixIconSlot, helperSlot, errorSlot, counterSlot); a slot
// sizes itself from its first child. Colors and sizes not overridden follow the theme.
Item {
    id: control

    required property QtObject theme
    property Item content: null

    // State, set by the field.
    property bool focused: false
    property bool empty: true
    property bool enabled: true
    property bool multiline: false
    readonly property bool hovered: hover.hovered

    // Frame: "outline", "underline" or "none".
    property string borderKind: "outline"
    property color borderColor: borderKind === "underline" ? theme.onSurfaceVariant : theme.outline
    property real borderWidth: 1
    property real borderRadius: theme.shapeExtraSmall
    property color focusedBorderColor: theme.primary
    property real focusedBorderWidth: 2
    property bool filled: false
    property color fillColor: theme.surfaceContainerHighest
    property color hoverColor: theme.onSurface
    property real hoverOpacity: theme.hoverOpacity
    property color focusColor: "transparent"

    // Texts.
    property string labelText: ""
    property font labelFont: theme.bodyLarge
    property color labelColor: !enabled ? theme.disabledContentColor : isError ? theme.error
                               : focused ? theme.primary : theme.onSurfaceVariant
    property bool alignLabelWithHint: false
    property string hintText: ""
    property font hintFont: theme.bodyLarge
    property color hintColor: theme.onSurfaceVariant
    property int hintMaxLines: 1
    property string helperText: ""
    property font helperFont: theme.bodySmall
    property color helperColor: enabled ? theme.onSurfaceVariant : theme.disabledContentColor
    property int helperMaxLines: 1
    property string errorText: ""
    property bool errorControl: false
    property font errorFont: theme.bodySmall
    property color errorColor: theme.error
    property int errorMaxLines: 1
    property string counterText: ""
    property font counterFont: theme.bodySmall
    property color counterColor: enabled ? theme.onSurfaceVariant : theme.disabledContentColor
    property string prefixText: ""
    property font prefixFont: theme.bodyLarge
    property color prefixColor: enabled ? theme.onSurfaceVariant : theme.disabledContentColor
    property string suffixText: ""
    property font suffixFont: theme.bodyLarge
    property color suffixColor: enabled ? theme.onSurfaceVariant : theme.disabledContentColor

    // Icons (glyphs of an icon font).
    property string iconGlyph: ""
    property string iconFamily: "Material Icons"
    property string prefixGlyph: ""
    property string prefixFamily: "Material Icons"
    property string suffixGlyph: ""
    property string suffixFamily: "Material Icons"
    property color iconColor: enabled ? theme.onSurfaceVariant : theme.disabledContentColor
    property color suffixIconColor: !enabled ? theme.disabledContentColor : isError ? theme.error : theme.onSurfaceVariant

    // Layout.
    property bool dense: false
    property bool collapsed: false
    // Negative: the default for that side.
    property real paddingLeft: -1
    property real paddingTop: -1
    property real paddingRight: -1
    property real paddingBottom: -1

    signal suffixIconClicked()

    readonly property bool isError: errorText.length > 0 || errorControl
    readonly property bool hasLabel: !collapsed && (labelText.length > 0 || labelSlot.children.length > 0)
    readonly property bool floated: focused || !empty
    readonly property bool framed: !collapsed && borderKind !== "none"
    readonly property bool underlineStyle: borderKind === "underline" || (filled && borderKind === "none")
    readonly property bool hasPrefixIcon: prefixGlyph.length > 0 || prefixIconSlot.children.length > 0
    readonly property bool hasSuffixIcon: suffixGlyph.length > 0 || suffixIconSlot.children.length > 0
    readonly property bool hasIcon: iconGlyph.length > 0 || iconSlot.children.length > 0
    readonly property real iconAreaWidth: hasIcon ? Math.max(24, iconSlot.width) + 16 : 0
    readonly property bool labelInsideTop: hasLabel && borderKind !== "outline"
    readonly property real padLeft: paddingLeft >= 0 ? paddingLeft : collapsed ? 0 : hasPrefixIcon ? 4 : 16
    readonly property real padRight: paddingRight >= 0 ? paddingRight : collapsed ? 0 : hasSuffixIcon ? 4 : 16
    readonly property real padTop: paddingTop >= 0 ? paddingTop
        : collapsed ? 0 : (labelInsideTop ? (dense ? 20 : 24) : (dense ? 12 : 16))
    readonly property real padBottom: paddingBottom >= 0 ? paddingBottom
        : collapsed ? 0 : (labelInsideTop ? (dense ? 4 : 8) : (dense ? 12 : 16))
    readonly property real prefixIconWidth: hasPrefixIcon ? Math.max(48, prefixIconSlot.width + 24) : 0
    readonly property real suffixIconWidth: hasSuffixIcon ? Math.max(48, suffixIconSlot.width + 24) : 0
    readonly property bool affixesShown: floated || !hasLabel
    readonly property real prefixWidth: prefixItem.visible ? prefixItem.width + 2 : 0
    readonly property real suffixWidth: suffixItem.visible ? suffixItem.width + 2 : 0
    readonly property real contentHeight: content ? content.implicitHeight : 24
    readonly property real fieldHeight: padTop + contentHeight + padBottom
    readonly property real subtextHeight: collapsed ? 0 : Math.max(helperRow.visible ? helperRow.implicitHeight : 0,
                                                                 counterItem.visible ? counterItem.implicitHeight : 0)
    readonly property real frameLineWidth: !framed ? 0 : focused || isError ? focusedBorderWidth : borderWidth
    readonly property color frameColor: !enabled ? theme.disabledContentColor
        : isError ? theme.error : focused ? focusedBorderColor : borderColor
    readonly property real frameLeft: iconAreaWidth

    implicitWidth: iconAreaWidth + prefixIconWidth + padLeft + prefixWidth + (content ? content.implicitWidth : 0)
                   + suffixWidth + padRight + suffixIconWidth
    implicitHeight: fieldHeight + (subtextHeight > 0 ? subtextHeight + 4 : 0)

    HoverHandler { id: hover; enabled: control.enabled }

    // The icon before the whole field.
    Item {
        id: iconSlot
        objectName: "iconSlot"
        x: 0
        y: (control.fieldHeight - height) / 2
        width: children.length > 0 ? children[0].width : 0
        height: children.length > 0 ? children[0].height : 0
    }
    Glyph {
        x: 0
        y: (control.fieldHeight - height) / 2
        text: control.iconGlyph
        font.family: control.iconFamily
        color: control.iconColor
        visible: text.length > 0
    }

    // The field's container: fill, hover layer and frame.
    Item {
        id: box
        x: control.frameLeft
        width: control.width - control.frameLeft
        height: control.fieldHeight

        Rectangle {
            anchors.fill: parent
            visible: control.filled
            radius: control.borderRadius
            color: control.enabled ? control.fillColor : control.theme.disabledFillColor
            // Underline style: rounded top corners only.
            Rectangle {
                visible: control.borderKind !== "outline" && control.filled
                width: parent.width
                height: parent.height - control.borderRadius
                y: control.borderRadius
                color: parent.color
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: control.filled && control.enabled && (control.hovered || control.focused)
            radius: control.borderKind === "outline" ? control.borderRadius : 0
            color: control.focused ? control.focusColor : control.hoverColor
            opacity: control.focused ? 1 : control.hoverOpacity
        }

        // Underline.
        Rectangle {
            objectName: "underline"
            visible: control.framed && control.underlineStyle && control.frameLineWidth > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: control.frameLineWidth
            color: control.frameColor
        }

        // Outline, with a gap in its top edge for the floated label (three clips of one rounded border).
        Item {
            id: outline
            objectName: "outline"
            anchors.fill: parent
            visible: control.framed && control.borderKind === "outline" && control.frameLineWidth > 0
            readonly property bool gap: control.hasLabel && control.floated
            readonly property real gapStart: gap ? Math.max(control.borderRadius, 12) : 0
            readonly property real gapEnd: gap ? label.x - control.frameLeft + label.shownWidth + 4 : 0

            component Piece: Item {
                clip: true
                Rectangle {
                    x: -parent.x
                    y: -parent.y
                    width: outline.width
                    height: outline.height
                    radius: control.borderRadius
                    color: "transparent"
                    border.width: control.frameLineWidth
                    border.color: control.frameColor
                }
            }
            Piece { x: 0; y: 0; width: outline.gap ? outline.gapStart : outline.width; height: outline.height }
            Piece { x: outline.gapEnd; y: 0; width: outline.gap ? outline.width - outline.gapEnd : 0; height: outline.height }
            Piece { x: outline.gapStart; y: outline.height / 2; width: outline.gapEnd - outline.gapStart; height: outline.height / 2 }
        }
    }

    // Icons inside the field.
    Item {
        id: prefixIconSlot
        objectName: "prefixIconSlot"
        x: control.frameLeft + 12
        y: (control.fieldHeight - height) / 2
        width: children.length > 0 ? children[0].width : 0
        height: children.length > 0 ? children[0].height : 0
    }
    Glyph {
        x: control.frameLeft + 12
        y: (control.fieldHeight - height) / 2
        text: control.prefixGlyph
        font.family: control.prefixFamily
        color: control.iconColor
        visible: text.length > 0
    }
    Item {
        id: suffixIconSlot
        objectName: "suffixIconSlot"
        x: control.width - 12 - width
        y: (control.fieldHeight - height) / 2
        width: children.length > 0 ? children[0].width : 0
        height: children.length > 0 ? children[0].height : 0
    }
    Glyph {
        id: suffixGlyphItem
        objectName: "suffixGlyph"
        x: control.width - 12 - width
        y: (control.fieldHeight - height) / 2
        text: control.suffixGlyph
        font.family: control.suffixFamily
        color: control.suffixIconColor
        visible: text.length > 0
        TapHandler {
            objectName: "suffixTap"
            onTapped: control.suffixIconClicked()
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // Prefix and suffix, texts or controls.
    Item {
        id: prefixItem
        x: control.frameLeft + control.prefixIconWidth + control.padLeft
        y: control.padTop
        width: prefixSlot.children.length > 0 ? prefixSlot.width : prefixLabel.implicitWidth
        height: control.contentHeight
        visible: (control.prefixText.length > 0 || prefixSlot.children.length > 0) && control.affixesShown
        Text {
            id: prefixLabel
            height: parent.height
            text: control.prefixText
            font: control.prefixFont
            color: control.prefixColor
            verticalAlignment: Text.AlignVCenter
        }
        Item {
            id: prefixSlot
            objectName: "prefixSlot"
            y: (parent.height - height) / 2
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
    }
    Item {
        id: suffixItem
        x: control.width - control.suffixIconWidth - control.padRight - width
        y: control.padTop
        width: suffixSlot.children.length > 0 ? suffixSlot.width : suffixLabel.implicitWidth
        height: control.contentHeight
        visible: (control.suffixText.length > 0 || suffixSlot.children.length > 0) && control.affixesShown
        Text {
            id: suffixLabel
            height: parent.height
            text: control.suffixText
            font: control.suffixFont
            color: control.suffixColor
            verticalAlignment: Text.AlignVCenter
        }
        Item {
            id: suffixSlot
            objectName: "suffixSlot"
            y: (parent.height - height) / 2
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
    }

    // Where the content goes.
    Item {
        id: contentArea
        objectName: "contentArea"
        x: control.frameLeft + control.prefixIconWidth + control.padLeft + control.prefixWidth
        y: control.padTop
        width: Math.max(0, control.width - x - control.suffixWidth - control.padRight - control.suffixIconWidth)
        height: control.contentHeight
    }
    onContentChanged: {
        if (!content)
            return;
        content.parent = contentArea;
        content.x = 0;
        content.y = 0;
        content.width = Qt.binding(function() { return contentArea.width; });
        content.height = Qt.binding(function() { return contentArea.height; });
    }

    // The hint, while the field is empty and the label is out of the way.
    Text {
        objectName: "hint"
        x: contentArea.x
        y: contentArea.y
        width: contentArea.width
        height: control.multiline ? implicitHeight : contentArea.height
        text: control.hintText
        font: control.hintFont
        color: control.enabled ? control.hintColor : control.theme.disabledContentColor
        verticalAlignment: control.multiline ? Text.AlignTop : Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: Math.max(1, control.hintMaxLines)
        elide: Text.ElideRight
        visible: control.empty && text.length > 0 && (!control.hasLabel || control.floated)
    }

    // Floating label: body large resting in the field, body small when floated (scaled, not re-laid).
    Item {
        id: label
        objectName: "label"
        readonly property real floatScale: control.theme.bodySmall.pixelSize / Math.max(1, control.labelFont.pixelSize)
        readonly property real shownWidth: Math.min(implicitWidth * (control.floated ? floatScale : 1),
                                                    control.width - x - 16)
        readonly property real restingX: contentArea.x - control.prefixWidth
        readonly property real restingY: control.multiline && control.alignLabelWithHint
                                         ? control.padTop : (control.fieldHeight - implicitHeight) / 2
        x: control.floated && control.borderKind === "outline"
           ? control.frameLeft + Math.max(control.borderRadius, 12) + 4 : restingX
        y: !control.floated ? restingY
           : control.borderKind === "outline" ? -implicitHeight / 2 * scale : (control.dense ? 4 : 8)
        implicitWidth: labelSlot.children.length > 0 ? labelSlot.width : labelTextItem.implicitWidth
        implicitHeight: labelSlot.children.length > 0 ? labelSlot.height : labelTextItem.implicitHeight
        visible: control.hasLabel
        scale: control.floated ? floatScale : 1
        transformOrigin: Item.TopLeft
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Text {
            id: labelTextItem
            text: control.labelText
            font: control.labelFont
            color: control.labelColor
        }
        Item {
            id: labelSlot
            objectName: "labelSlot"
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
    }

    // Helper or error line, counter at its end.
    Item {
        id: helperRow
        x: control.frameLeft + 16
        y: control.fieldHeight + 4
        width: control.width - x - 16 - (counterItem.visible ? counterItem.implicitWidth + 16 : 0)
        implicitHeight: control.isError ? (errorSlot.children.length > 0 ? errorSlot.height : errorLine.implicitHeight)
                        : (helperSlot.children.length > 0 ? helperSlot.height : helperLine.implicitHeight)
        visible: control.isError || control.helperText.length > 0 || helperSlot.children.length > 0
        Text {
            id: helperLine
            objectName: "helperText"
            width: parent.width
            text: control.helperText
            font: control.helperFont
            color: control.helperColor
            wrapMode: Text.Wrap
            maximumLineCount: Math.max(1, control.helperMaxLines)
            elide: Text.ElideRight
            visible: !control.isError && helperSlot.children.length === 0
        }
        Text {
            id: errorLine
            objectName: "errorText"
            width: parent.width
            text: control.errorText
            font: control.errorFont
            color: control.errorColor
            wrapMode: Text.Wrap
            maximumLineCount: Math.max(1, control.errorMaxLines)
            elide: Text.ElideRight
            visible: control.isError && errorSlot.children.length === 0
        }
        Item {
            id: helperSlot
            objectName: "helperSlot"
            visible: !control.isError
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
        Item {
            id: errorSlot
            objectName: "errorSlot"
            visible: control.isError
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
    }
    Item {
        id: counterItem
        x: control.width - 16 - implicitWidth
        y: control.fieldHeight + 4
        implicitWidth: counterSlot.children.length > 0 ? counterSlot.width : counterLine.implicitWidth
        implicitHeight: counterSlot.children.length > 0 ? counterSlot.height : counterLine.implicitHeight
        visible: !control.collapsed && (control.counterText.length > 0 || counterSlot.children.length > 0)
        Text {
            id: counterLine
            objectName: "counterText"
            text: control.counterText
            font: control.counterFont
            color: control.isError ? control.theme.error : control.counterColor
        }
        Item {
            id: counterSlot
            objectName: "counterSlot"
            width: children.length > 0 ? children[0].width : 0
            height: children.length > 0 ? children[0].height : 0
        }
    }
}
