import QtQuick
import QtQuick.Templates as T

// Material 3 plain tooltip: the inverse surface, extra-small corners, body small text. It waits
// 800 ms before showing.
T.ToolTip {
    id: control

    required property QtObject theme

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    margins: 8
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    delay: 800
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    font: theme.bodySmall

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.theme.onInverseSurface
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        implicitHeight: 24
        radius: control.theme.shapeExtraSmall
        color: control.theme.inverseSurface
    }
}
