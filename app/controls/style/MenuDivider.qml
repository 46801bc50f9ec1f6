import QtQuick

// The divider entry of a menu: a 16 dp row with a 1 dp outline-variant line across its middle.
Item {
    id: control

    required property QtObject theme

    implicitWidth: 48
    implicitHeight: 16

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: control.theme.outlineVariant
    }
}
