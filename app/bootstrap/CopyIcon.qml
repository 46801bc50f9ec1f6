// The "content copy" glyph: a filled-outline sheet in front of another.
import QtQuick

Item {
    id: icon
    property real size: 24
    property color color: "black"
    width: size
    height: size

    readonly property real unit: size / 24

    Rectangle {
        x: 4 * icon.unit
        y: 2 * icon.unit
        width: 12 * icon.unit
        height: 14 * icon.unit
        radius: 1.5 * icon.unit
        color: "transparent"
        border.color: icon.color
        border.width: 2 * icon.unit
    }
    Rectangle {
        x: 8 * icon.unit
        y: 6 * icon.unit
        width: 12 * icon.unit
        height: 16 * icon.unit
        radius: 1.5 * icon.unit
        color: "#FEF7FF"
        border.color: icon.color
        border.width: 2 * icon.unit
    }
}
