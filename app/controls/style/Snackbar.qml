import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 snackbar: the inverse surface with a message, an optional action in the inverse primary
// color and an optional close icon; level 3 elevation. Placing and timing it is the caller's.
// `customContent` shows the item placed in the "labelSlot" (a control) instead of the text.
T.Control {
    id: control

    required property QtObject theme
    property string text: ""
    property string actionText: ""
    property bool showCloseIcon: false
    property bool customContent: false
    property color containerColor: theme.inverseSurface
    property color contentColor: theme.onInverseSurface
    property color actionColor: theme.inversePrimary
    property color actionContainerColor: "transparent"
    property color closeIconColor: theme.onInverseSurface
    property real cornerRadius: theme.shapeExtraSmall
    property real elevation: theme.elevationLevels[3]
    property bool actionEnabled: true
    signal actionTriggered()
    signal closeTriggered()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: actionText.length > 0 || showCloseIcon ? 8 : 16
    topPadding: 4
    bottomPadding: 4
    font: theme.bodyMedium

    contentItem: Item {
        implicitWidth: (control.customContent ? labelSlot.childrenRect.width : message.implicitWidth)
                       + (action.visible ? 8 + action.implicitWidth : 0)
                       + (close.visible ? 4 + close.implicitWidth : 0)
        implicitHeight: Math.max(control.customContent ? labelSlot.childrenRect.height + 20 : message.implicitHeight,
                                 action.visible ? action.implicitHeight : 0,
                                 close.visible ? close.implicitHeight : 0)
        Text {
            id: message
            anchors.left: parent.left
            anchors.right: action.visible ? action.left : close.visible ? close.left : parent.right
            anchors.rightMargin: action.visible || close.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            visible: !control.customContent
            topPadding: 10
            bottomPadding: 10
            text: control.text
            font: control.font
            color: control.contentColor
            wrapMode: Text.Wrap
        }
        Item {
            id: labelSlot
            objectName: "labelSlot"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
            visible: control.customContent
        }
        TextButton {
            id: action
            objectName: "action"
            anchors.right: close.visible ? close.left : parent.right
            anchors.rightMargin: close.visible ? 4 : 0
            anchors.verticalCenter: parent.verticalCenter
            theme: control.theme
            visible: control.actionText.length > 0
            enabled: control.actionEnabled
            text: control.actionText
            contentColor: control.actionColor
            containerColor: control.actionContainerColor
            onClicked: control.actionTriggered()
        }
        IconButton {
            id: close
            objectName: "close"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            theme: control.theme
            visible: control.showCloseIcon
            glyph: "close"
            contentColor: control.closeIconColor
            onClicked: control.closeTriggered()
        }
    }

    background: Rectangle {
        implicitHeight: 48
        radius: control.cornerRadius
        color: control.containerColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.elevation
        }
    }
}
