import QtQuick

// Keyboard focus indicator: a 3 dp ring in the secondary color, 2 dp outside the shape it surrounds.
Rectangle {
    required property QtObject theme
    property real shapeRadius: 0

    anchors.fill: parent
    anchors.margins: -5
    radius: shapeRadius > 0 ? shapeRadius + 5 : 0
    color: "transparent"
    border.width: 3
    border.color: theme.secondary
}
