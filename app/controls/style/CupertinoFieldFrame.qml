import QtQuick

// iOS-style text field frame: a rounded box (white or black per brightness, a hairline grey border, 5 dp
// corners) with the placeholder, prefix and suffix (texts or controls in their slots), the clear button
// and the reveal-password eye, around the editor put into `content`.
Item {
    id: control

    required property QtObject theme
    property Item content: null
    property bool empty: true
    property bool enabled: true
    property bool multiline: false

    property color bgColor: theme.dark ? "#000000" : "#FFFFFF"
    property bool hasBackground: true
    property color borderColor: theme.dark ? "#33FFFFFF" : "#33000000"
    property real borderTop: 0.5
    property real borderRight: 0.5
    property real borderBottom: 0.5
    property real borderLeft: 0.5
    property real radius: 5
    property real padding: 7

    property string placeholderText: ""
    property font placeholderFont: theme.bodyLarge
    property color placeholderColor: theme.dark ? "#4CEBEBF5" : "#4C3C3C43"
    property string prefixText: ""
    property bool prefixShown: true
    property string suffixText: ""
    property bool suffixShown: true
    property bool clearShown: false
    property string revealGlyph: ""
    property color iconColor: theme.dark ? "#8E8E93" : "#8E8E93"

    signal clearClicked()
    signal revealClicked()

    readonly property real prefixWidth: prefixItem.visible ? prefixItem.width : 0
    readonly property real suffixWidth: suffixItem.visible ? suffixItem.width : 0
    readonly property real trailingWidth: (clearButton.visible ? 26 : 0) + (revealButton.visible ? 30 : 0)
    readonly property real contentHeight: content ? content.implicitHeight : 22

    implicitWidth: prefixWidth + padding * 2 + (content ? content.implicitWidth : 0) + suffixWidth + trailingWidth
    implicitHeight: contentHeight + padding * 2

    // Background and border: one rounded box when all sides are equal, else the sides drawn one by one.
    readonly property bool uniformBorder: borderTop === borderRight && borderTop === borderBottom && borderTop === borderLeft
    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: control.radius
        color: control.hasBackground ? control.bgColor : "transparent"
        border.width: control.uniformBorder ? control.borderTop : 0
        border.color: control.borderColor
    }
    Rectangle { visible: !control.uniformBorder && control.borderTop > 0; width: parent.width; height: control.borderTop; color: control.borderColor }
    Rectangle { visible: !control.uniformBorder && control.borderBottom > 0; y: parent.height - height; width: parent.width; height: control.borderBottom; color: control.borderColor }
    Rectangle { visible: !control.uniformBorder && control.borderLeft > 0; width: control.borderLeft; height: parent.height; color: control.borderColor }
    Rectangle { visible: !control.uniformBorder && control.borderRight > 0; x: parent.width - width; width: control.borderRight; height: parent.height; color: control.borderColor }

    Item {
        id: prefixItem
        x: 0
        height: parent.height
        width: prefixSlot.children.length > 0 ? prefixSlot.width : prefixLabel.implicitWidth + (prefixLabel.text.length > 0 ? control.padding : 0)
        visible: control.prefixShown && (control.prefixText.length > 0 || prefixSlot.children.length > 0)
        Text {
            id: prefixLabel
            x: control.padding
            height: parent.height
            text: control.prefixText
            font: control.placeholderFont
            color: control.theme.dark ? "#FFFFFF" : "#000000"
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
        id: contentArea
        objectName: "contentArea"
        x: control.prefixWidth + control.padding
        y: control.padding
        width: Math.max(0, control.width - x - control.padding - control.suffixWidth - control.trailingWidth)
        height: Math.max(0, control.height - control.padding * 2)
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
    Text {
        objectName: "placeholder"
        x: contentArea.x
        y: contentArea.y
        width: contentArea.width
        height: control.multiline ? implicitHeight : contentArea.height
        text: control.placeholderText
        font: control.placeholderFont
        color: control.placeholderColor
        verticalAlignment: control.multiline ? Text.AlignTop : Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.empty && text.length > 0
    }

    Item {
        id: suffixItem
        x: control.width - control.trailingWidth - width
        height: parent.height
        width: suffixSlot.children.length > 0 ? suffixSlot.width : suffixLabel.implicitWidth + (suffixLabel.text.length > 0 ? control.padding : 0)
        visible: control.suffixShown && (control.suffixText.length > 0 || suffixSlot.children.length > 0)
        Text {
            id: suffixLabel
            height: parent.height
            text: control.suffixText
            font: control.placeholderFont
            color: control.theme.dark ? "#FFFFFF" : "#000000"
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
    Glyph {
        id: clearButton
        objectName: "clearButton"
        x: control.width - (revealButton.visible ? 30 : 0) - 6 - width
        y: (control.height - height) / 2
        size: 18
        text: "\uF406"
        font.family: "CupertinoIcons"
        color: control.iconColor
        visible: control.clearShown
        TapHandler { onTapped: control.clearClicked() }
    }
    Glyph {
        id: revealButton
        objectName: "revealButton"
        x: control.width - 15 - width
        y: (control.height - height) / 2
        size: 18
        text: control.revealGlyph
        font.family: "CupertinoIcons"
        color: control.iconColor
        visible: text.length > 0
        TapHandler { onTapped: control.revealClicked() }
    }
}
