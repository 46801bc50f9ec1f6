import QtQuick

// An icon drawn from an icon font: `text` is the glyph (a code point, or a ligature name the font knows).
Text {
    property real size: 24

    font.family: "Material Icons"
    font.pixelSize: size
    width: text.length > 0 ? size : 0
    height: text.length > 0 ? size : 0
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
