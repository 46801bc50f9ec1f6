import QtQuick
import QtQuick.Templates as T

// iOS-style activity indicator: eight spokes around a 10 dp radius, their shade turning step by step.
T.BusyIndicator {
    id: control

    required property QtObject theme
    property color color: "#8E8E93" // iOS system gray
    property real radius: 10

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    contentItem: Item {
        id: spokes
        implicitWidth: 2 * control.radius
        implicitHeight: 2 * control.radius
        property int step: 0
        readonly property int count: 8

        Repeater {
            model: spokes.count
            Rectangle {
                required property int index
                x: (spokes.width - width) / 2
                y: 0
                width: control.radius / 5
                height: control.radius * 0.55
                radius: width / 2
                color: control.color
                antialiasing: true
                transformOrigin: Item.Center
                transform: Rotation {
                    origin.x: width / 2
                    origin.y: spokes.height / 2
                    angle: index * 360 / spokes.count
                }
                opacity: 0.25 + 0.75 * (((index - spokes.step) % spokes.count + spokes.count) % spokes.count === 0 ? 1
                        : 1 - (((spokes.step - index) % spokes.count + spokes.count) % spokes.count) / spokes.count)
            }
        }
        NumberAnimation on step {
            from: 0; to: 8; duration: 1000
            loops: Animation.Infinite
            running: control.running && control.visible
        }
    }
}
