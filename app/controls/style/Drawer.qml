import QtQuick
import QtQuick.Templates as T

// Material 3 navigation drawer (modal): 360 dp wide, the low surface container, its open edge rounded
// with large corners, level 1 elevation over a 32% scrim.
T.Drawer {
    id: control

    required property QtObject theme
    property color containerColor: theme.surfaceContainerLow

    parent: T.Overlay.overlay
    implicitWidth: 360
    implicitHeight: parent ? parent.height : 0
    height: parent ? parent.height : 0
    topPadding: 12
    bottomPadding: 12
    leftPadding: 12
    rightPadding: 12
    font: theme.labelLarge

    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Item {
        readonly property bool openToRight: control.edge === Qt.LeftEdge
        readonly property real radius: control.theme.shapeLarge
        Rectangle {
            id: sheet
            // The edge against the window is square: that side extends past the drawer, out of view.
            x: parent.openToRight ? -parent.radius : 0
            width: parent.width + parent.radius
            height: parent.height
            radius: parent.radius
            color: control.containerColor
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.modal ? control.theme.elevationLevels[1] : 0
            }
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(control.theme.scrim.r, control.theme.scrim.g, control.theme.scrim.b, 0.32)
    }
    T.Overlay.modeless: Rectangle {
        color: "transparent"
    }
}
