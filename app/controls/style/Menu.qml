import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 menu: a surface container with extra-small corners, level 2 elevation, 8 dp vertical
// padding and MenuItem rows.
T.Menu {
    id: control

    required property QtObject theme

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    topPadding: 8
    bottomPadding: 8
    margins: 0
    overlap: 0
    font: theme.labelLarge

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 }
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        // As wide as the widest item.
        implicitWidth: {
            let widest = 0;
            for (let i = 0; i < control.count; ++i) {
                const item = control.itemAt(i);
                if (item)
                    widest = Math.max(widest, item.implicitWidth);
            }
            return widest;
        }
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: 112
        implicitHeight: 48
        radius: control.theme.shapeExtraSmall
        color: control.theme.surfaceContainer
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.theme.elevationLevels[2]
        }
    }

    T.Overlay.modal: Rectangle { color: "transparent" }
    T.Overlay.modeless: Rectangle { color: "transparent" }
}
