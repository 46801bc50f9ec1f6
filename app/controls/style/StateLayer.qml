import QtQuick

// The state layer of an interactive surface: the hover / focus / drag overlay in the content color and
// the press ripple, clipped to the surface's rounded shape. Fills its parent. With `literal` the color is
// painted as given (its own alpha) in every active state, as a style's overlay color asks; the state
// colors (hoverColor, focusColor, pressedColor), when not transparent, replace it in their state.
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
    property bool literal: false
    property color hoverColor: "transparent"
    property color focusColor: "transparent"
    property color pressedColor: "transparent"

    readonly property bool hasStateColors: hoverColor.a > 0 || focusColor.a > 0 || pressedColor.a > 0
    readonly property color layerColor: focused && focusColor.a > 0 ? focusColor
                                      : hovered && hoverColor.a > 0 ? hoverColor : color
    readonly property real activeOpacity: dragged ? theme.draggedOpacity : focused ? theme.focusOpacity
                                        : hovered ? theme.hoverOpacity : 0

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.layerColor
        opacity: root.activeOpacity === 0 ? 0
               : root.literal || (root.hasStateColors && !Qt.colorEqual(root.layerColor, root.color)) ? 1 : root.activeOpacity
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
        readonly property color baseColor: root.pressedColor.a > 0 ? root.pressedColor : root.color
        property vector4d rippleColor: Qt.vector4d(baseColor.r, baseColor.g, baseColor.b,
                                                   root.literal || root.pressedColor.a > 0 ? baseColor.a : root.theme.pressedOpacity)

        fragmentShader: "shaders/ripple.frag.qsb"

        ParallelAnimation {
            id: grow
            NumberAnimation {
                target: ripple; property: "rippleRadius"; from: 0; duration: root.theme.rippleGrowDuration; easing.type: Easing.OutCubic
                to: Math.hypot(Math.max(root.pressX, root.width - root.pressX), Math.max(root.pressY, root.height - root.pressY))
            }
            NumberAnimation { target: ripple; property: "opacity"; to: 1; duration: 75 }
        }
        NumberAnimation {
            id: fade; target: ripple; property: "opacity"; to: 0; duration: root.theme.rippleFadeDuration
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
