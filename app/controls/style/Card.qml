import QtQuick
import QtQuick.Templates as T

// Material 3 card (elevated by default): a 12 dp rounded surface; FilledCard and OutlinedCard bind
// the other looks.
T.Pane {
    id: control

    required property QtObject theme
    property color containerColor: theme.surfaceContainerLow
    property real elevation: theme.elevationLevels[1]
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real cornerRadius: theme.shapeMedium

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 16
    font: theme.bodyMedium

    background: Rectangle {
        radius: control.cornerRadius
        color: control.enabled ? control.containerColor
             : Qt.rgba(control.theme.surfaceContainerHighest.r, control.theme.surfaceContainerHighest.g,
                       control.theme.surfaceContainerHighest.b, 0.38)
        border.width: control.outlineWidth
        border.color: control.outlineColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.enabled ? control.elevation : 0
        }
    }
}
