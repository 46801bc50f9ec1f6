import QtQuick
import QtQuick.Templates as T

// iOS-style list row: a plain background that darkens while pressed; the renderer lays out the leading,
// title, subtitle, additional information and trailing items over it. `notched` rounds the corners.
T.AbstractButton {
    id: control

    required property QtObject theme
    property color containerColor: theme.dark ? "#1C1C1E" : "#FFFFFF" // iOS secondary grouped background
    property color activatedColor: theme.dark ? "#3A3A3C" : "#D1D1D6" // iOS system gray 4
    property bool notched: false

    implicitWidth: 200
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: control.pressed ? control.activatedColor : control.containerColor
        radius: control.notched ? 10 : 0
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }
}
