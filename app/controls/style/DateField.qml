import QtQuick

// The outlined text field of the pickers' input modes: a label in the outline, a hint while empty and an
// error text below in the error color.
Item {
    id: root

    property string label: ""
    property string hint: ""
    property string error: ""
    property alias text: input.text
    required property QtObject theme
    signal accepted()

    implicitWidth: 280
    implicitHeight: 56 + (error.length > 0 ? 20 : 0)

    Rectangle {
        id: box
        width: parent.width
        height: 56
        radius: 4
        color: "transparent"
        border.width: input.activeFocus ? 2 : 1
        border.color: root.error.length > 0 ? root.theme.error
                    : input.activeFocus ? root.theme.primary : root.theme.outline
        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: TextInput.AlignVCenter
            font: root.theme.bodyLarge
            color: root.theme.onSurface
            selectByMouse: true
            onAccepted: root.accepted()
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text.length === 0 && !input.activeFocus
                text: root.hint
                font: input.font
                color: root.theme.onSurfaceVariant
            }
        }
        Rectangle {
            x: 12
            y: -height / 2
            width: labelText.implicitWidth + 8
            height: labelText.implicitHeight
            color: root.theme.surfaceContainerHigh
            visible: root.label.length > 0
            Text {
                id: labelText
                x: 4
                text: root.label
                font: root.theme.bodySmall
                color: root.error.length > 0 ? root.theme.error : root.theme.onSurfaceVariant
            }
        }
    }
    Text {
        y: 60
        x: 16
        visible: root.error.length > 0
        text: root.error
        font: root.theme.bodySmall
        color: root.theme.error
    }
}
