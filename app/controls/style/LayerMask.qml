import QtQuick

// The effect of an item's layer that keeps only what lies inside a rounded rectangle or circle (edges
// antialiased) and can filter the colors with one color and a blend mode. Made by LayerEffect; it sets
// the properties below, nothing here binds to a theme.
ShaderEffect {
    property variant source
    // Corner radii: top left, top right, bottom right, bottom left. Negative: no clip.
    property vector4d radii: Qt.vector4d(-1, -1, -1, -1)
    // 1: the clip is the circle inscribed in the item.
    property real circle: 0
    property color filterColor: "transparent"
    // The blend mode's index (clear, src, dst, srcOver...); negative: no filter.
    property real filterMode: -1
    property vector2d itemSize: Qt.vector2d(width, height)

    fragmentShader: "qrc:/qt/qml/Korvel/Style/shaders/layer_mask.frag.qsb"
}
