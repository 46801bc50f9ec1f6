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
    // The blur's taps lie half a deviation apart. The backdrop is captured at one texel per tap step, so
    // that the taps read between texels (interpolated) rather than single pixels: taken from a full-size
    // capture, a sharp edge behind the box showed as bands half a deviation wide.
    readonly property real stepX: Math.max(1, sigmaX / 2)
    readonly property real stepY: Math.max(1, sigmaY / 2)

    ShaderEffectSource {
        id: capture
        sourceItem: root.backdrop
        sourceRect: root.backdropRect
        textureSize: Qt.size(Math.max(1, Math.ceil(root.backdropRect.width / root.stepX)),
                             Math.max(1, Math.ceil(root.backdropRect.height / root.stepY)))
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
