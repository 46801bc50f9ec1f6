import QtQuick
import QtQuick.Templates as T

// iOS-style button: plain (tinted text), filled (tinted background, white text) or tinted (a light
// wash of the tint behind tinted text), at least 44 dp tall by default; pressing fades the content to
// `pressedOpacity`. An icon glyph (or a control in "leadingSlot") sits 8 before the label (or a control
// in "labelSlot"); the content is placed by alignX/alignY.
T.Button {
    id: control

    required property QtObject theme
    property bool filled: false
    property bool tinted: false
    property color tintColor: theme.primary
    property color filledContentColor: "#FFFFFF"
    property color containerColor: filled ? tintColor : "transparent"
    property color disabledContainerColor: theme.dark ? "#3D767680" : "#1E767680"
    property color labelColor: filled ? filledContentColor : tintColor
    property color iconColor: labelColor
    property color focusColor: theme.dark ? "#CC0A84FF" : "#CC007AFF"
    property real cornerRadius: 8
    property real pressedOpacity: 0.4
    property real fontSize: 17
    property real minimumWidth: 44
    property real minimumHeight: 44
    property real alignX: 0
    property real alignY: 0
    property string glyph: ""
    property string glyphFamily: "CupertinoIcons"
    property bool customLabel: false
    property bool customLeading: false

    readonly property color disabledContent: theme.disabledContentColor
    readonly property bool hasIcon: customLeading || glyph.length > 0
    readonly property bool hasLabel: customLabel || text.length > 0

    implicitWidth: Math.max(minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    font.family: theme.fontFamily
    font.pixelSize: fontSize

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        opacity: control.pressed ? control.pressedOpacity : 1
        Behavior on opacity { NumberAnimation { duration: control.pressed ? 10 : 120 } }
        Row {
            id: row
            spacing: control.hasIcon && control.hasLabel ? 8 : 0
            x: (parent.width - width) * (control.alignX + 1) / 2
            y: (parent.height - height) * (control.alignY + 1) / 2
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                size: control.fontSize + 3
                text: control.glyph
                font.family: control.glyphFamily
                color: control.enabled ? control.iconColor : control.disabledContent
                visible: !control.customLeading && control.glyph.length > 0
            }
            Item {
                objectName: "leadingSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.customLeading
                width: childrenRect.width
                height: childrenRect.height
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.customLabel && (control.text.length > 0 || !control.hasIcon)
                text: control.text
                font: control.font
                color: control.enabled ? control.labelColor : control.disabledContent
            }
            Item {
                objectName: "labelSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.customLabel
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }

    background: Rectangle {
        implicitWidth: control.minimumWidth
        implicitHeight: control.minimumHeight
        radius: control.cornerRadius
        color: control.enabled ? control.containerColor
             : (control.filled || control.tinted ? control.disabledContainerColor : "transparent")
        border.width: control.visualFocus ? 3 : 0
        border.color: control.focusColor
    }
}
