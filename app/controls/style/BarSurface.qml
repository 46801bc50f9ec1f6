import QtQuick
import Korvel.Style

// Material 3 bar surface (app bars, navigation bar and rail, drawer, bottom app bar): the container
// color, an optional rounded outline and the elevation shadow. The owner lays the bar's content out over it.
Rectangle {
    id: control

    required property QtObject theme
    property color containerColor: theme.surfaceContainer
    property real elevation: 0
    property color shadowColor: theme.shadow
    property real cornerRadius: 0

    color: containerColor
    radius: cornerRadius

    Behavior on color { ColorAnimation { duration: 200 } }

    Shadow {
        theme: control.theme
        radius: control.radius
        color: control.shadowColor
        elevation: control.elevation
    }
}
