import QtQuick

// Material 3 divider: a 1 dp outline-variant line centered in its space (16 dp by default),
// horizontal or vertical, with optional indents.
Item {
    id: root

    required property QtObject theme
    property bool vertical: false
    property real space: 16
    property real thickness: 1
    property real leadingIndent: 0
    property real trailingIndent: 0
    property color color: theme.outlineVariant

    implicitWidth: vertical ? space : 0
    implicitHeight: vertical ? 0 : space

    Rectangle {
        x: root.vertical ? (root.width - width) / 2 : root.leadingIndent
        y: root.vertical ? root.leadingIndent : (root.height - height) / 2
        width: root.vertical ? root.thickness : Math.max(0, root.width - root.leadingIndent - root.trailingIndent)
        height: root.vertical ? Math.max(0, root.height - root.leadingIndent - root.trailingIndent) : root.thickness
        color: root.color
    }
}
