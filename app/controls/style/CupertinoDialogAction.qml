import QtQuick
import QtQuick.Templates as T

// An action of an iOS-style alert: a 44 dp row with a centred 17 px label in the tint color, bold when
// it is the default action and red when destructive; pressing it highlights the row. `customLabel`
// shows the item placed in the label slot (a control) instead of the text.
T.Button {
    id: control

    required property QtObject theme
    property bool isDefault: false
    property bool destructive: false
    property bool customLabel: false
    property color labelColor: destructive ? (theme.dark ? "#FF453A" : "#FF3B30") : theme.primary

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 8
    rightPadding: 8
    topPadding: 10
    bottomPadding: 10
    font.family: theme.fontFamily
    font.pixelSize: 17
    font.weight: isDefault ? Font.DemiBold : Font.Normal

    contentItem: Item {
        implicitWidth: control.customLabel ? labelSlot.childrenRect.width : label.implicitWidth
        implicitHeight: control.customLabel ? labelSlot.childrenRect.height : label.implicitHeight
        Text {
            id: label
            anchors.fill: parent
            visible: !control.customLabel
            text: control.text
            font: control.font
            color: control.enabled ? control.labelColor : control.theme.disabledContentColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Item {
            id: labelSlot
            objectName: "labelSlot"
            x: (parent.width - childrenRect.width) / 2
            y: (parent.height - childrenRect.height) / 2
            width: childrenRect.width
            height: childrenRect.height
            visible: control.customLabel
        }
    }

    background: Rectangle {
        implicitWidth: 44
        implicitHeight: 44
        color: control.pressed ? (control.theme.dark ? "#26FFFFFF" : "#1A000000") : "transparent"
        FocusRing {
            theme: control.theme
            visible: control.visualFocus
        }
    }
}
