import QtQuick
import QtQuick.Templates as T

// The surface of a list tile (and of the expansion tiles' headers) that the renderer lays the tile's
// parts over: its color, the state layer (made on first use) and the pointer target. ListTile is the
// whole item with its own texts and icons.
T.ItemDelegate {
    id: control

    required property QtObject theme
    property color containerColor: "transparent"

    background: Rectangle {
        color: control.containerColor
        LazyStateLayer {
            theme: control.theme
            color: control.theme.onSurface
            pressed: control.pressed
            hovered: control.hovered
            focused: control.visualFocus
            pressX: control.pressX
            pressY: control.pressY
        }
    }
}
