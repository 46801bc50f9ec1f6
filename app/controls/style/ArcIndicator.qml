import QtQuick

// A stroked circular arc over an optional track ring, drawn by one shader. Turns: 1.0 is a full circle,
// 0 at twelve o'clock, clockwise.
ShaderEffect {
    property real thickness: 4
    property real startTurn: 0
    property real sweepTurn: 0
    property color color
    property color track: "transparent"

    property vector2d itemSize: Qt.vector2d(width, height)
    property vector4d arcColor: Qt.vector4d(color.r, color.g, color.b, color.a)
    property vector4d trackColor: Qt.vector4d(track.r, track.g, track.b, track.a)

    fragmentShader: "shaders/arc.frag.qsb"
}
