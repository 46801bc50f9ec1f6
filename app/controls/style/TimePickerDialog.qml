import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 time picker dialog. The hour and minute boxes choose what the dial sets; the dial is dragged
// or clicked (12-hour: one ring and the AM/PM switch; 24-hour: hours 0-11 outside, 12-23 inside). Input
// mode takes the hour and minute as text; Up and Down change the chosen part, digits type it.
Rectangle {
    id: root

    required property QtObject theme
    property string localeName: ""
    readonly property var loc: Qt.locale(localeName)
    property int hour: 0
    property int minute: 0
    property bool use24h: false
    property string entryMode: "dial"   // dial, input, dialOnly, inputOnly
    property string part: "hour"        // hour, minute: what the dial and the keys set
    property string helpText: inputMode ? "Enter time" : "Select time"
    property string cancelText: "Cancel"
    property string confirmText: "OK"
    property string hourLabelText: "Hour"
    property string minuteLabelText: "Minute"
    property string errorInvalidText: "Enter a valid time"
    property string switchToTimerGlyph: "schedule"
    property string switchToInputGlyph: "keyboard"
    property string glyphFamily: "Material Icons"
    property color containerColor: theme.surfaceContainerHigh
    property string inputError: ""

    signal accepted(int hour, int minute)
    signal cancelled()
    signal entryModeToggled(string mode)

    readonly property bool inputMode: entryMode === "input" || entryMode === "inputOnly"
    readonly property bool canSwitch: entryMode === "dial" || entryMode === "input"
    readonly property bool pm: hour >= 12
    readonly property int shownHour: use24h ? hour : (hour % 12 === 0 ? 12 : hour % 12)

    function pad(n) { return String(n).padStart(2, "0"); }
    function confirm() {
        if (inputMode) {
            let h = parseInt(hourField.text), m = parseInt(minuteField.text);
            const maxHour = use24h ? 23 : 12, minHour = use24h ? 0 : 1;
            if (isNaN(h) || isNaN(m) || h < minHour || h > maxHour || m < 0 || m > 59) {
                inputError = errorInvalidText;
                return;
            }
            if (!use24h) h = (h % 12) + (pm ? 12 : 0);
            hour = h;
            minute = m;
        }
        accepted(hour, minute);
    }
    function setFromDial(x, y, release) {
        const cx = dial.width / 2, cy = dial.height / 2;
        const angle = (Math.atan2(x - cx, cy - y) + 2 * Math.PI) % (2 * Math.PI);
        const distance = Math.hypot(x - cx, y - cy);
        if (part === "hour") {
            let h = Math.round(angle / (2 * Math.PI) * 12) % 12;
            if (use24h) hour = distance < dial.width * 0.32 ? h + 12 : h;
            else hour = h + (pm ? 12 : 0);
            if (release) part = "minute";
        } else {
            minute = Math.round(angle / (2 * Math.PI) * 60) % 60;
        }
    }

    implicitWidth: 328
    implicitHeight: column.implicitHeight
    radius: theme.shapeExtraLarge
    color: containerColor
    focus: true
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const step = event.key === Qt.Key_Up ? 1 : -1;
            if (part === "hour") hour = (hour + step + 24) % 24;
            else minute = (minute + step + 60) % 60;
            event.accepted = true;
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            confirm();
            event.accepted = true;
        } else if (event.key === Qt.Key_Colon || event.key === Qt.Key_Right) {
            part = "minute";
            event.accepted = true;
        } else if (event.key === Qt.Key_Left) {
            part = "hour";
            event.accepted = true;
        } else if (event.text.length === 1 && event.text >= "0" && event.text <= "9" && !inputMode) {
            const digit = parseInt(event.text);
            if (part === "hour") {
                const typed = (hour % 10) * 10 + digit;
                hour = typed < 24 ? typed : digit;
            } else {
                const typed = (minute % 10) * 10 + digit;
                minute = typed < 60 ? typed : digit;
            }
            event.accepted = true;
        }
    }

    Shadow {
        theme: root.theme
        radius: root.radius
        elevation: root.theme.elevationLevels[3]
    }

    Column {
        id: column
        width: parent.width
        padding: 24
        spacing: 20

        Text {
            text: root.helpText
            font: root.theme.labelMedium
            color: root.theme.onSurfaceVariant
        }

        // Hour : minute, and AM/PM in the 12-hour form.
        Row {
            spacing: 12
            visible: !root.inputMode
            Row {
                spacing: 0
                Repeater {
                    model: ["hour", "separator", "minute"]
                    T.AbstractButton {
                        id: box
                        readonly property bool isSeparator: modelData === "separator"
                        readonly property bool chosen: modelData === root.part
                        objectName: modelData + "Box"
                        width: isSeparator ? 24 : 96
                        height: 80
                        enabled: !isSeparator
                        onClicked: root.part = modelData
                        background: Rectangle {
                            radius: root.theme.shapeSmall
                            visible: !box.isSeparator
                            color: box.chosen ? root.theme.primaryContainer : root.theme.surfaceContainerHighest
                        }
                        contentItem: Text {
                            text: box.isSeparator ? ":" : modelData === "hour" ? root.pad(root.shownHour) : root.pad(root.minute)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: root.theme.displayMedium
                            color: box.chosen ? root.theme.onPrimaryContainer : root.theme.onSurface
                        }
                    }
                }
            }
            Column {
                visible: !root.use24h
                Repeater {
                    model: ["AM", "PM"]
                    T.AbstractButton {
                        id: period
                        readonly property bool chosen: (modelData === "PM") === root.pm
                        objectName: "period" + modelData
                        width: 52
                        height: 40
                        onClicked: if (!chosen) root.hour = (root.hour + 12) % 24
                        background: Rectangle {
                            radius: root.theme.shapeSmall
                            color: period.chosen ? root.theme.tertiaryContainer : "transparent"
                            border.width: 1
                            border.color: root.theme.outline
                        }
                        contentItem: Text {
                            text: modelData === "AM" ? root.loc.amText : root.loc.pmText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: root.theme.titleMedium
                            color: period.chosen ? root.theme.onTertiaryContainer : root.theme.onSurfaceVariant
                        }
                    }
                }
            }
        }

        // The dial.
        Rectangle {
            id: dial
            objectName: "dial"
            visible: !root.inputMode
            anchors.horizontalCenter: parent.horizontalCenter
            width: 256
            height: 256
            radius: 128
            color: root.theme.surfaceContainerHighest
            readonly property real value: root.part === "hour" ? (root.hour % 12) / 12 : root.minute / 60
            readonly property bool inner: root.use24h && root.part === "hour" && root.hour >= 12
            readonly property real handLength: inner ? 128 * 0.52 : 128 - 28
            Rectangle {
                x: 128 - 1
                y: 128 - dial.handLength
                width: 2
                height: dial.handLength
                color: root.theme.primary
                transform: Rotation { origin.x: 1; origin.y: dial.handLength; angle: dial.value * 360 }
            }
            Rectangle {
                x: 128 + Math.sin(dial.value * 2 * Math.PI) * dial.handLength - 24
                y: 128 - Math.cos(dial.value * 2 * Math.PI) * dial.handLength - 24
                width: 48
                height: 48
                radius: 24
                color: root.theme.primary
            }
            Rectangle {
                x: 124
                y: 124
                width: 8
                height: 8
                radius: 4
                color: root.theme.primary
            }
            Repeater {
                model: root.part === "hour" && root.use24h ? 24 : 12
                Text {
                    readonly property bool innerRing: index >= 12
                    readonly property real r: innerRing ? 128 * 0.52 : 100
                    readonly property int number: root.part === "minute" ? index * 5
                                                : root.use24h ? index : (index === 0 ? 12 : index)
                    x: 128 + Math.sin(index % 12 / 12 * 2 * Math.PI) * r - 24
                    y: 128 - Math.cos(index % 12 / 12 * 2 * Math.PI) * r - 24
                    width: 48
                    height: 48
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.part === "minute" || root.use24h ? root.pad(number) : number
                    font: innerRing ? root.theme.bodyMedium : root.theme.bodyLarge
                    color: root.theme.onSurface
                }
            }
            MouseArea {
                anchors.fill: parent
                onPressed: (mouse) => root.setFromDial(mouse.x, mouse.y, false)
                onPositionChanged: (mouse) => root.setFromDial(mouse.x, mouse.y, false)
                onReleased: (mouse) => root.setFromDial(mouse.x, mouse.y, true)
            }
        }

        // Input mode: hour and minute fields.
        Row {
            visible: root.inputMode
            spacing: 8
            DateField {
                id: hourField
                objectName: "hourField"
                theme: root.theme
                width: 120
                label: root.hourLabelText
                text: root.pad(root.shownHour)
                error: root.inputError
                onAccepted: root.confirm()
            }
            Text {
                text: ":"
                font: root.theme.displayMedium
                color: root.theme.onSurface
            }
            DateField {
                id: minuteField
                objectName: "minuteField"
                theme: root.theme
                width: 120
                label: root.minuteLabelText
                text: root.pad(root.minute)
                onAccepted: root.confirm()
            }
        }

        Item {
            width: parent.width - 48
            height: 40
            IconButton {
                objectName: "entryModeSwitch"
                theme: root.theme
                visible: root.canSwitch
                anchors.verticalCenter: parent.verticalCenter
                glyph: root.inputMode ? root.switchToTimerGlyph : root.switchToInputGlyph
                glyphFamily: root.glyphFamily
                onClicked: {
                    root.entryMode = root.inputMode ? "dial" : "input";
                    root.entryModeToggled(root.entryMode);
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                TextButton {
                    objectName: "cancel"
                    theme: root.theme
                    text: root.cancelText
                    onClicked: root.cancelled()
                }
                TextButton {
                    objectName: "confirm"
                    theme: root.theme
                    text: root.confirmText
                    onClicked: root.confirm()
                }
            }
        }
    }
}
