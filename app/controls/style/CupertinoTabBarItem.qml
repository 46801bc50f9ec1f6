import QtQuick
import QtQuick.Templates as T

// iOS-style tab bar item: the icon over a small label, in the active color when selected and the
// inactive grey otherwise.
T.AbstractButton {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string selectedGlyph: glyph
    property string glyphFamily: "CupertinoIcons"
    property color activeColor: theme.primary
    property color inactiveColor: theme.dark ? "#757575" : "#999999"
    property real iconSize: 30

    readonly property color contentColor: checked ? activeColor : inactiveColor

    implicitWidth: Math.max(iconSize, label.implicitWidth) + 8
    implicitHeight: 50
    opacity: enabled ? 1 : 0.5

    contentItem: Item {
        Glyph {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            size: control.iconSize * 0.8
            width: control.iconSize
            height: control.iconSize
            text: control.checked ? control.selectedGlyph : control.glyph
            font.family: control.glyphFamily
            color: control.contentColor
        }
        Text {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: icon.bottom
            anchors.topMargin: 1
            text: control.text
            font.pixelSize: 10
            font.weight: Font.Medium
            color: control.contentColor
        }
    }
}
