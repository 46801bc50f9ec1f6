import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// The suggestion list of an auto-complete field: a popup under the field (surface container, level 2
// elevation) listing `options` (texts), at most `maxHeight` tall, scrolling beyond. The highlighted row
// follows the keyboard; a click or Enter chooses.
T.Popup {
    id: control

    required property QtObject theme
    property var options: []
    property int highlighted: 0
    property real maxHeight: 200

    signal chosen(int index)

    padding: 0
    topPadding: 4
    bottomPadding: 4
    closePolicy: T.Popup.NoAutoClose
    focus: false
    implicitHeight: Math.min(maxHeight, list.contentHeight + topPadding + bottomPadding)

    contentItem: ListView {
        id: list
        objectName: "suggestions"
        clip: true
        model: control.options
        currentIndex: control.highlighted
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 0
        delegate: Rectangle {
            required property int index
            required property string modelData
            width: ListView.view.width
            height: 48
            color: index === control.highlighted ? control.theme.surfaceContainerHighest : "transparent"
            Text {
                x: 16
                width: parent.width - 32
                height: parent.height
                text: parent.modelData
                font: control.theme.bodyLarge
                color: control.theme.onSurface
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            TapHandler { onTapped: control.chosen(parent.index) }
        }
    }

    background: Rectangle {
        radius: control.theme.shapeExtraSmall
        color: control.theme.surfaceContainer
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.theme.elevationLevels[2]
        }
    }
}
