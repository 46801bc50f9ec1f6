import QtQuick
import QtQuick.Templates as T

// Material 3 snackbar: the inverse surface with a message, an optional action in the inverse primary
// color and an optional close icon; level 3 elevation. Placing and timing it is the caller's.
T.Control {
    id: control

    required property QtObject theme
    property string text: ""
    property string actionText: ""
    property bool showCloseIcon: false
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
        implicitWidth: message.implicitWidth + (action.visible ? 8 + action.implicitWidth : 0)
                       + (close.visible ? 4 + close.implicitWidth : 0)
        implicitHeight: Math.max(message.implicitHeight, action.visible ? action.implicitHeight : 0,
                                 close.visible ? close.implicitHeight : 0)
        Text {
            id: message
            anchors.left: parent.left
            anchors.right: action.visible ? action.left : close.visible ? close.left : parent.right
            anchors.rightMargin: action.visible || close.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            topPadding: 10
            bottomPadding: 10
            text: control.text
            font: control.font
            color: control.theme.onInverseSurface
            wrapMode: Text.Wrap
        }
        TextButton {
            id: action
            anchors.right: close.visible ? close.left : parent.right
            anchors.rightMargin: close.visible ? 4 : 0
            anchors.verticalCenter: parent.verticalCenter
            theme: control.theme
            visible: control.actionText.length > 0
            text: control.actionText
            contentColor: control.theme.inversePrimary
            onClicked: control.actionTriggered()
        }
        IconButton {
            id: close
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            theme: control.theme
            visible: control.showCloseIcon
            glyph: "close"
            contentColor: control.theme.onInverseSurface
            onClicked: control.closeTriggered()
        }
    }

    background: Rectangle {
        implicitHeight: 48
        radius: control.theme.shapeExtraSmall
        color: control.theme.inverseSurface
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.theme.elevationLevels[3]
        }
    }
}
