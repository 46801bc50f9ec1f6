import QtQuick
import QtQuick.Templates as T

// Material 3 circular progress indicator: a 48 dp ring, 4 dp stroke; indeterminate, the arc grows,
// shrinks and turns.
T.ProgressBar {
    id: control

    required property QtObject theme
    property color indicatorColor: theme.primary
    property color trackColor: "transparent"
    property real strokeWidth: 4

    implicitWidth: 48
    implicitHeight: 48

    contentItem: ArcIndicator {
        id: arc
        implicitWidth: 48
        implicitHeight: 48
        thickness: control.strokeWidth
        color: control.indicatorColor
        track: control.trackColor

        property real phase: 0 // 0..1, one grow-and-shrink cycle
        startTurn: control.indeterminate ? phase * 1.5 + (phase < 0.5 ? 0 : (phase - 0.5) * 1.5) : 0
        sweepTurn: control.indeterminate ? 0.05 + 0.7 * Math.sin(Math.PI * phase) : control.visualPosition

        NumberAnimation on phase {
            from: 0; to: 1; duration: 1333
            loops: Animation.Infinite
            running: control.indeterminate && control.visible
        }
    }
}
