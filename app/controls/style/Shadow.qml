import QtQuick

// The elevation shadow of the rounded rectangle that is this item's parent: two light layers (key and
// ambient) drawn by one analytic shader, no offscreen layer. Put it inside a component's background
// with z: -1 so it is drawn below the surface that casts it.
ShaderEffect {
    id: root

    required property QtObject theme
    property real elevation: 0 // dp
    property real radius: 0
    property color color: theme.shadow

    // Material shadow layers per elevation level (dp 0, 1, 3, 6, 8, 12): y offset, blur, spread.
    readonly property var levels: theme.elevationLevels
    readonly property var keyTable: [[0, 0, 0], [1, 2, 0], [1, 2, 0], [1, 3, 0], [2, 3, 0], [4, 4, 0]]
    readonly property var ambientTable: [[0, 0, 0], [1, 3, 1], [2, 6, 2], [4, 8, 3], [6, 10, 4], [8, 12, 6]]

    function shadowLayer(table, alpha) {
        const e = Math.max(0, Math.min(elevation, 12));
        let i = 1;
        while (i < levels.length - 1 && levels[i] < e)
            ++i;
        const t = Math.max(0, Math.min(1, (e - levels[i - 1]) / (levels[i] - levels[i - 1])));
        const a = table[i - 1], b = table[i];
        const mix = (k) => a[k] + (b[k] - a[k]) * t;
        return Qt.vector4d(mix(0), mix(1) / 2, mix(2), e > 0 ? alpha : 0);
    }

    readonly property real margin: Math.ceil(3 * elevation + 8)

    // The caster's rectangle grown by the margin on every side (anchors: no script runs when the caster
    // is resized).
    anchors.fill: parent
    anchors.margins: -margin
    z: -1
    visible: elevation > 0

    // The shader reads the item's width and height and the margin themselves (no vectors are made
    // whenever the item is resized).
    property vector4d keyLayer: shadowLayer(keyTable, 0.3)
    property vector4d ambientLayer: shadowLayer(ambientTable, 0.15)
    property vector4d shadowColor: Qt.vector4d(color.r, color.g, color.b, color.a)

    fragmentShader: "shaders/shadow.frag.qsb"
}
