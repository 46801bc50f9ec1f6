// Shown while the app is prepared for its first launch: a circular progress indicator and a line of text.
import QtQuick
import QtQuick.Shapes

Rectangle {
    color: "#FEF7FF"

    Column {
        anchors.centerIn: parent
        spacing: 10

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30

            Shape {
                id: spinner
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    strokeColor: "#6750A4" // primary
                    strokeWidth: 3
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: 15
                        centerY: 15
                        radiusX: 13.5
                        radiusY: 13.5
                        startAngle: -90
                        sweepAngle: 270
                    }
                }

                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1333
                    loops: Animation.Infinite
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Preparing the app for its first launch…"
            color: "#1D1B20"
            font.pixelSize: 12 // body small
            font.letterSpacing: 0.4
        }
    }
}
