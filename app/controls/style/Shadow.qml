import QtQuick
import "shadow_layers.js" as ShadowLayers

// The elevation shadow of the rounded rectangle that is this item's parent: two light layers (key and
// ambient) drawn by one analytic shader, no offscreen layer. Put it inside a component's background
// with z: -1 so it is drawn below the surface that casts it.
ShaderEffect {
    id: root

    required property QtObject theme
    property real elevation: 0 // dp
    property real radius: 0
    property color color: theme.shadow

    readonly property real margin: Math.ceil(3 * elevation + 8)

    // The caster's rectangle grown by the margin on every side (anchors: no script runs when the caster
    // is resized).
    anchors.fill: parent
    anchors.margins: -margin
    z: -1
    visible: elevation > 0

    // The shader reads the item's width and height and the margin themselves (no vectors are made
    // whenever the item is resized).

    // The tables and their interpolation are shared by every shadow (shadow_layers.js).
    property vector4d keyLayer: ShadowLayers.layer(ShadowLayers.keyTable, 0.3, elevation, theme.elevationLevels)
    property vector4d ambientLayer: ShadowLayers.layer(ShadowLayers.ambientTable, 0.15, elevation,
                                                       theme.elevationLevels)
    property vector4d shadowColor: Qt.vector4d(color.r, color.g, color.b, color.a)

    fragmentShader: "shaders/shadow.frag.qsb"
}
