import QtQuick
import Korvel.Style

// Every component of Korvel.Style on the theme's surface; objectNames are looked up by the render test.
Rectangle {
    id: root
    property bool dark: false
    // The app's theme object (C++), made by the gallery window for the baseline seed.
    required property QtObject theme

    width: 1240
    height: 1000
    color: theme.surface

    component Caption: Text {
        font: root.theme.labelMedium
        color: root.theme.onSurfaceVariant
    }

    Column {
        x: 24
        y: 16
        spacing: 14

        Caption { text: "Buttons" }
        Row {
            spacing: 16
            ElevatedButton { objectName: "elevatedButton"; theme: root.theme; text: "Elevated" }
            FilledButton { objectName: "filledButton"; theme: root.theme; text: "Filled" }
            FilledTonalButton { objectName: "tonalButton"; theme: root.theme; text: "Tonal" }
            OutlinedButton { objectName: "outlinedButton"; theme: root.theme; text: "Outlined" }
            TextButton { objectName: "textButton"; theme: root.theme; text: "Text" }
            FilledButton { objectName: "iconFilledButton"; theme: root.theme; text: "With icon"; glyph: "add" }
            FilledButton { objectName: "disabledFilledButton"; theme: root.theme; text: "Disabled"; enabled: false }
            OutlinedButton { theme: root.theme; text: "Disabled"; enabled: false }
            ElevatedButton { theme: root.theme; text: "Disabled"; enabled: false }
        }
        Row {
            spacing: 16
            IconButton { objectName: "iconButton"; theme: root.theme; glyph: "favorite" }
            FilledIconButton { theme: root.theme; glyph: "settings" }
            FilledTonalIconButton { theme: root.theme; glyph: "edit" }
            OutlinedIconButton { theme: root.theme; glyph: "search" }
            FilledIconButton { theme: root.theme; glyph: "settings"; checkable: true }
            OutlinedIconButton { theme: root.theme; glyph: "search"; checkable: true; checked: true }
            IconButton { theme: root.theme; glyph: "delete"; enabled: false }
            FloatingActionButton { objectName: "fab"; theme: root.theme; glyph: "edit" }
            FloatingActionButton { theme: root.theme; glyph: "add"; fabSize: "small" }
            FloatingActionButton { theme: root.theme; glyph: "navigation"; text: "Navigate" }
            FloatingActionButton { theme: root.theme; glyph: "add"; fabSize: "large" }
        }

        Caption { text: "Selection" }
        Row {
            spacing: 16
            Switch { objectName: "switchOn"; theme: root.theme; checked: true }
            Switch { objectName: "switchOff"; theme: root.theme }
            Switch { theme: root.theme; checked: true; enabled: false }
            Switch { theme: root.theme; enabled: false }
            Switch { theme: root.theme; text: "Wi-Fi"; checked: true }
            Checkbox { objectName: "checkbox"; theme: root.theme; checked: true }
            Checkbox { theme: root.theme }
            Checkbox { theme: root.theme; tristate: true; checkState: Qt.PartiallyChecked }
            Checkbox { theme: root.theme; checked: true; enabled: false }
            Checkbox { theme: root.theme; text: "Remember"; isError: true }
            Radio { objectName: "radio"; theme: root.theme; checked: true }
            Radio { theme: root.theme }
            Radio { theme: root.theme; text: "Disabled"; enabled: false; checked: true }
        }
        Row {
            spacing: 24
            Slider { objectName: "slider"; theme: root.theme; value: 0.4; width: 220 }
            Slider { theme: root.theme; value: 0.7; width: 160; enabled: false }
            RangeSlider { theme: root.theme; first.value: 0.2; second.value: 0.75; width: 220 }
            CupertinoSlider { theme: root.theme; value: 0.5; width: 200 }
        }

        Caption { text: "Text fields" }
        Row {
            spacing: 16
            TextField { objectName: "filledField"; theme: root.theme; labelText: "Label"; helperText: "Supporting text"; width: 210 }
            TextField { theme: root.theme; labelText: "Amount"; text: "250"; prefixText: "$"; suffixText: "USD"; width: 210 }
            TextField { theme: root.theme; labelText: "Email"; text: "not an email"; errorText: "Invalid address"; trailingGlyph: "error"; width: 210 }
            OutlinedTextField { objectName: "outlinedField"; theme: root.theme; labelText: "Outlined"; text: "Filled in"; leadingGlyph: "search"; width: 210 }
            OutlinedTextField { theme: root.theme; labelText: "Empty"; helperText: "Helper"; width: 210 }
        }

        Caption { text: "Cards, chips, progress" }
        Row {
            spacing: 24
            Card {
                objectName: "elevatedCard"; theme: root.theme; width: 160; height: 96
                Text { text: "Elevated card"; font: root.theme.titleMedium; color: root.theme.onSurface }
            }
            FilledCard {
                theme: root.theme; width: 160; height: 96
                Text { text: "Filled card"; font: root.theme.titleMedium; color: root.theme.onSurface }
            }
            OutlinedCard {
                theme: root.theme; width: 160; height: 96
                Text { text: "Outlined card"; font: root.theme.titleMedium; color: root.theme.onSurface }
            }
            Column {
                spacing: 10
                Row {
                    spacing: 8
                    Chip { objectName: "chip"; theme: root.theme; text: "Assist"; glyph: "event" }
                    Chip { theme: root.theme; text: "Filter"; checkable: true; checked: true }
                    Chip { theme: root.theme; text: "Input"; trailingGlyph: "close" }
                    Chip { theme: root.theme; text: "Disabled"; enabled: false }
                }
                ProgressBar { objectName: "progress"; theme: root.theme; value: 0.6; width: 360 }
                ProgressBar { theme: root.theme; indeterminate: true; width: 360 }
            }
            CircularProgressIndicator { objectName: "circular"; theme: root.theme; value: 0.7 }
            CircularProgressIndicator { theme: root.theme; indeterminate: true }
            CupertinoActivityIndicator { theme: root.theme; anchors.verticalCenter: parent.verticalCenter }
        }

        Caption { text: "Navigation" }
        Row {
            spacing: 24
            Rectangle {
                width: 320; height: 80
                color: root.theme.surfaceContainer
                Row {
                    NavigationBarItem { objectName: "navBarItem"; theme: root.theme; width: 106; glyph: "home"; text: "Home"; checked: true }
                    NavigationBarItem { theme: root.theme; width: 106; glyph: "search"; text: "Search" }
                    NavigationBarItem { theme: root.theme; width: 106; glyph: "settings"; text: "Settings" }
                }
            }
            Rectangle {
                width: 80; height: 140
                color: root.theme.surface
                Column {
                    spacing: 12
                    NavigationRailItem { theme: root.theme; glyph: "inbox"; text: "Inbox"; checked: true }
                    NavigationRailItem { theme: root.theme; glyph: "send"; text: "Sent" }
                }
            }
            Column {
                spacing: 12
                TabBar {
                    theme: root.theme
                    width: 360
                    TabButton { theme: root.theme; text: "Video" }
                    TabButton { theme: root.theme; text: "Photos" }
                    TabButton { theme: root.theme; text: "Audio" }
                }
                SegmentedButton {
                    theme: root.theme
                    SegmentedButtonSegment { theme: root.theme; position: "first"; text: "Day"; checked: true }
                    SegmentedButtonSegment { theme: root.theme; position: "middle"; text: "Week" }
                    SegmentedButtonSegment { theme: root.theme; position: "last"; text: "Month" }
                }
            }
            Column {
                width: 300
                ListTile { theme: root.theme; width: 300; text: "Headline"; leadingGlyph: "person"; trailingGlyph: "chevron_right" }
                Rectangle { width: 300; height: 1; color: root.theme.outlineVariant }
                ListTile { objectName: "listTile"; theme: root.theme; width: 300; text: "Two lines"; supportingText: "Supporting text"; trailingText: "100+" }
            }
        }

        Caption { text: "Badges, snackbar, iOS style" }
        Row {
            spacing: 24
            Row {
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                Badge { objectName: "badgeDot"; theme: root.theme }
                Badge { objectName: "badge"; theme: root.theme; text: "3" }
                Badge { theme: root.theme; text: "999+" }
            }
            Snackbar { objectName: "snackbar"; theme: root.theme; text: "Photo archived"; actionText: "Undo"; showCloseIcon: true }
            Row {
                spacing: 12
                CupertinoButton { theme: root.theme; text: "Plain" }
                CupertinoButton { theme: root.theme; text: "Filled"; filled: true }
                CupertinoSwitch { objectName: "cupertinoSwitch"; theme: root.theme; checked: true; anchors.verticalCenter: parent.verticalCenter }
                CupertinoSwitch { theme: root.theme; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
