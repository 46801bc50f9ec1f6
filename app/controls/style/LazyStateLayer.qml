import QtQuick

// A StateLayer made the first time the surface is hovered, pressed, focused or dragged, and kept from
// then on. Most surfaces of a long page are never touched, and the layer (overlay, ripple shader and
// their animations) costs more to make than a plain surface. Same properties as StateLayer; fills its
// parent. The layer starts from the resting state and then follows, so its first hover fades in and its
// first press ripples as they would on a layer made up front.
Loader {
    id: root

    required property QtObject theme
    property color color
    property real radius: 0
    property bool pressed: false
    property bool hovered: false
    property bool focused: false
    property bool dragged: false
    property real pressX: width / 2
    property real pressY: height / 2
    property bool literal: false
    property color hoverColor: "transparent"
    property color focusColor: "transparent"
    property color pressedColor: "transparent"

    readonly property bool wanted: pressed || hovered || focused || dragged

    anchors.fill: parent
    active: false

    sourceComponent: StateLayer {
        theme: root.theme
        color: root.color
        radius: root.radius
        pressX: root.pressX
        pressY: root.pressY
        literal: root.literal
        hoverColor: root.hoverColor
        focusColor: root.focusColor
        pressedColor: root.pressedColor
    }

    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true
    onLoaded: {
        item.dragged = Qt.binding(() => root.dragged);
        item.focused = Qt.binding(() => root.focused);
        item.hovered = Qt.binding(() => root.hovered);
        item.pressed = Qt.binding(() => root.pressed);
    }
}
