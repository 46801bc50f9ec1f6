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
    property color shadowColor: theme.shadow

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 16
    font: theme.bodyMedium

    background: CardSurface {
        theme: control.theme
        containerColor: control.containerColor
        elevation: control.elevation
        outlineColor: control.outlineColor
        outlineWidth: control.outlineWidth
        cornerRadius: control.cornerRadius
        shadowColor: control.shadowColor
    }
}
