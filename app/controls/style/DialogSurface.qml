import QtQuick
import Korvel.Style

// The surface of a dialog laid out by C++ (icon, title, content, actions are placed over it): the
// Material 3 dialog (the high surface container, extra-large corners, level 3 elevation) or, with
// `cupertino`, the iOS alert (a light or dark grouped background, 14 dp corners, no shadow).
Rectangle {
    id: control

    required property QtObject theme
    property bool cupertino: false
    property color containerColor: cupertino ? (theme.dark ? "#F21E1E1E" : "#F2F2F2F2") : theme.surfaceContainerHigh
    property color shadowColor: theme.shadow
    property real elevation: cupertino ? 0 : theme.elevationLevels[3]
    property real cornerRadius: cupertino ? 14 : theme.shapeExtraLarge
    property color outlineColor: "transparent"
    property real outlineWidth: 0

    color: containerColor
    radius: cornerRadius
    border.color: outlineColor
    border.width: outlineWidth

    Shadow {
        theme: control.theme
        radius: parent.radius
        color: control.shadowColor
        elevation: control.elevation
    }
}
