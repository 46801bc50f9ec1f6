import QtQuick

// The icon above a dialog's title: a 24 dp glyph in the secondary color.
Glyph {
    required property QtObject theme
    property string glyph: ""
    property string glyphFamily: "Material Icons"

    size: 24
    text: glyph
    font.family: glyphFamily
    color: theme.secondary
}
