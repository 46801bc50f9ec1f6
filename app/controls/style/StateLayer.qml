import QtQuick

// The state layer of an interactive surface: the hover / focus / drag overlay in the content color and
// the press ripple, clipped to the surface's rounded shape. Fills its parent.
Item {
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

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
        opacity: root.dragged ? root.theme.draggedOpacity
               : root.focused ? root.theme.focusOpacity
               : root.hovered ? root.theme.hoverOpacity : 0
        Behavior on opacity { NumberAnimation { duration: 90 } }
    }

    ShaderEffect {
        id: ripple
        anchors.fill: parent
        visible: opacity > 0
        opacity: 0

        property vector2d itemSize: Qt.vector2d(width, height)
        property real cornerRadius: root.radius
        property vector2d center: Qt.vector2d(0, 0)
        property real rippleRadius: 0
        property vector4d rippleColor: Qt.vector4d(root.color.r, root.color.g, root.color.b, root.theme.pressedOpacity)

        fragmentShader: "shaders/ripple.frag.qsb"

        ParallelAnimation {
            id: grow
            NumberAnimation {
                target: ripple; property: "rippleRadius"; from: 0; duration: 300; easing.type: Easing.OutCubic
                to: Math.hypot(Math.max(root.pressX, root.width - root.pressX), Math.max(root.pressY, root.height - root.pressY))
            }
            NumberAnimation { target: ripple; property: "opacity"; to: 1; duration: 75 }
        }
        NumberAnimation {
            id: fade; target: ripple; property: "opacity"; to: 0; duration: 150
        }
    }

    onPressedChanged: {
        if (pressed) {
            fade.stop();
            ripple.center = Qt.vector2d(pressX, pressY);
            grow.restart();
        } else {
            fade.restart();
        }
    }
}
