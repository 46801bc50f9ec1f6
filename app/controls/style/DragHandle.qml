import QtQuick

// The drag handle shown at the end of a reorderable list's items: the drag_handle glyph in the
// on-surface-variant color, on a 48 dp square.
Item {
    id: control

    required property QtObject theme
    property color color: theme.onSurfaceVariant

    implicitWidth: 48
    implicitHeight: 48

    Glyph {
        anchors.centerIn: parent
        text: "drag_handle"
        color: control.color
    }
}
