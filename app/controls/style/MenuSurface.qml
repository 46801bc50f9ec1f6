import QtQuick
import Korvel.Style

// The surface of a menu panel or a menu bar: a surface-container rectangle with extra-small corners and
// level 2 elevation, an optional outline. The renderer sizes it and puts the entries above it.
Item {
    id: control

    required property QtObject theme
    property color containerColor: theme.surfaceContainer
    property color shadowColor: theme.shadow
    property real elevation: theme.elevationLevels[2]
    property real cornerRadius: theme.shapeExtraSmall
    property color outlineColor: "transparent"
    property real outlineWidth: 0

    Rectangle {
        anchors.fill: parent
        radius: Math.min(control.cornerRadius, height / 2)
        color: control.containerColor
        border.width: control.outlineWidth
        border.color: control.outlineColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            color: control.shadowColor
            elevation: control.elevation
        }
    }
}
