import QtQuick

// A blur of what lies behind an item, within its rounded rectangle or circle. The item behind
// (`backdrop`) is captured over `backdropRect` (this item's area grown by `margin` on every side, in the
// backdrop's coordinates) and blurred with the deviations `sigmaX` and `sigmaY`. Made by ContainerBox.
Item {
    id: root

    property Item backdrop: null
    property rect backdropRect
    property real margin: 0
    property real sigmaX: 0
    property real sigmaY: 0
    property vector4d radii: Qt.vector4d(0, 0, 0, 0)
    property real circle: 0

    ShaderEffectSource {
        id: capture
        sourceItem: root.backdrop
        sourceRect: root.backdropRect
        visible: false
        smooth: true
    }

    ShaderEffect {
        anchors.fill: parent
        visible: root.backdrop !== null
        property variant source: capture
        property vector2d itemSize: Qt.vector2d(width, height)
        property vector2d sigma: Qt.vector2d(root.sigmaX, root.sigmaY)
        property real margin: root.margin
        property vector4d radii: root.radii
        property real circle: root.circle
        fragmentShader: "qrc:/qt/qml/Korvel/Style/shaders/backdrop_blur.frag.qsb"
    }
}
