import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// The popup components open over a page: a drawer, a dialog, a menu and a tooltip.
Rectangle {
    id: root
    property bool dark: false
    // The app's theme object (C++), made by the gallery window for the baseline seed.
    required property QtObject theme

    width: 1240
    height: 720
    color: root.theme.surface

    Text {
        x: 420; y: 40
        text: "Content under the scrim"
        font: root.theme.headlineMedium
        color: root.theme.onSurface
    }

    FilledButton {
        id: anchorButton
        x: 980; y: 80
        theme: root.theme
        text: "Hover me"
        Tooltip { objectName: "tooltip"; theme: root.theme; z: 2; text: "Plain tooltip"; visible: true; delay: 0 }
    }

    Menu {
        objectName: "menu"
        theme: root.theme
        z: 2
        x: 960; y: 200
        visible: true
        modal: false
        closePolicy: T.Popup.NoAutoClose
        MenuItem { theme: root.theme; text: "Cut"; glyph: "content_cut"; trailingText: "Ctrl+X" }
        MenuItem { theme: root.theme; text: "Copy"; glyph: "content_copy"; trailingText: "Ctrl+C" }
        MenuItem { theme: root.theme; text: "Paste"; glyph: "content_paste"; enabled: false }
    }

    Dialog {
        objectName: "dialog"
        theme: root.theme
        x: 420; y: 180
        width: 420
        modal: true
        visible: true
        closePolicy: T.Popup.NoAutoClose
        title: "Reset settings?"
        Text {
            width: parent.width
            text: "This will reset your device to its default factory settings."
            wrapMode: Text.Wrap
            font: root.theme.bodyMedium
            color: root.theme.onSurfaceVariant
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            rightPadding: 24
            bottomPadding: 24
            TextButton { theme: root.theme; text: "Accept" }
            TextButton { theme: root.theme; text: "Cancel" }
        }
    }
}
