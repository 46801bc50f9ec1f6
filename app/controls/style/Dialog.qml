import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 basic dialog: extra-large corners, the high surface container, level 3 elevation, a
// headline title, body text content and the buttons in the footer, over a 32% scrim.
T.Dialog {
    id: control

    required property QtObject theme
    property color containerColor: theme.surfaceContainerHigh
    property real elevation: theme.elevationLevels[3]

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: title.length > 0 ? 16 : 24
    font: theme.bodyMedium

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    background: Rectangle {
        implicitWidth: 280
        radius: control.theme.shapeExtraLarge
        color: control.containerColor
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.elevation
        }
    }

    header: Text {
        text: control.title
        visible: control.title.length > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        font: control.theme.headlineSmall
        color: control.theme.onSurface
        wrapMode: Text.Wrap
    }

    footer: Item {
        visible: false
    }

    T.Overlay.modal: Rectangle {
        color: control.theme.scrimColor
    }
    T.Overlay.modeless: Rectangle {
        color: "transparent"
    }
}
