import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 date picker dialog, for one date or (with `range`) a range of dates. Calendar mode: a month
// of days under the weekday initials (the locale's first day of the week), previous/next month arrows
// and a year grid behind the month title; input mode: a text field in the locale's short date format.
// Dates cross the boundary as "yyyy-MM-dd" texts: no time zone ever touches them. `fullScreen` is the
// range picker's form (fills the area, the save button at the top).
Rectangle {
    id: root

    required property QtObject theme
    property string localeName: ""
    // The C locale (no LANG) names weekdays by numbers: the picker speaks US English there.
    readonly property var loc: Qt.locale(localeName !== "" ? localeName : (Qt.locale().name === "C" ? "en_US" : ""))
    property bool range: false
    property bool fullScreen: false
    property string firstDate: "1900-01-01"
    property string lastDate: "2050-01-01"
    property string currentDate: ""
    property string initialDate: ""
    property string initialEnd: ""
    property string entryMode: "calendar"   // calendar, input, calendarOnly, inputOnly
    property string pickerMode: "day"       // day, year
    property string helpText: range ? "Select range" : "Select date"
    property string cancelText: "Cancel"
    property string confirmText: "OK"
    property string saveText: "Save"
    property string errorFormatText: "Invalid format."
    property string errorInvalidText: "Out of range."
    property string errorInvalidRangeText: "Invalid range."
    property string fieldHintText: loc.dateFormat(Locale.ShortFormat).toLowerCase()
    property string fieldLabelText: "Enter Date"
    property string fieldStartLabelText: "Start Date"
    property string fieldEndLabelText: "End Date"
    property string switchToCalendarGlyph: "calendar_today"
    property string switchToInputGlyph: "edit"
    property string glyphFamily: "Material Icons"
    property color containerColor: theme.surfaceContainerHigh

    signal accepted(string start, string end)
    signal cancelled()
    signal entryModeToggled(string mode)

    // Dates are day keys (yyyymmdd integers) inside the dialog.
    function keyOf(text) {
        const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
        return m ? parseInt(m[1]) * 10000 + parseInt(m[2]) * 100 + parseInt(m[3]) : 0;
    }
    function textOf(key) {
        const y = Math.floor(key / 10000), mo = Math.floor(key / 100) % 100, d = key % 100;
        return String(y).padStart(4, "0") + "-" + String(mo).padStart(2, "0") + "-" + String(d).padStart(2, "0");
    }
    function dateOf(key) { return new Date(Math.floor(key / 10000), Math.floor(key / 100) % 100 - 1, key % 100); }
    function keyOfDate(d) { return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate(); }
    function daysIn(y, m) { return new Date(y, m + 1, 0).getDate(); }
    function inRange(key) { return key >= firstKey && key <= lastKey; }
    function headline(key) {
        return key ? dateOf(key).toLocaleDateString(loc, range ? "MMM d" : "ddd, MMM d") : (range ? "" : "");
    }

    readonly property int firstKey: keyOf(firstDate)
    readonly property int lastKey: keyOf(lastDate)
    readonly property int todayKey: keyOf(currentDate)
    property int selectedKey: keyOf(initialDate)
    property int endKey: keyOf(initialEnd)
    property int shownYear: Math.floor((selectedKey || todayKey) / 10000)
    property int shownMonth: Math.floor((selectedKey || todayKey) / 100) % 100 - 1
    readonly property bool inputMode: entryMode === "input" || entryMode === "inputOnly"
    readonly property bool canSwitch: entryMode === "calendar" || entryMode === "input"
    property string inputError: ""
    property string endInputError: ""

    function pick(key) {
        if (!inRange(key)) return;
        if (!range) { selectedKey = key; return; }
        if (!selectedKey || endKey) { selectedKey = key; endKey = 0; }
        else if (key >= selectedKey) endKey = key;
        else selectedKey = key;
    }
    function parseInput(text) {
        let d = Date.fromLocaleDateString(loc, text, Locale.ShortFormat);
        if (isNaN(d.getTime())) d = Date.fromLocaleDateString(loc, text, "MM/dd/yyyy");
        return isNaN(d.getTime()) ? -1 : keyOfDate(d);
    }
    function readField(field, isEnd) {
        const key = parseInput(field.text);
        const error = key < 0 ? errorFormatText : !inRange(key) ? errorInvalidText : "";
        if (isEnd) endInputError = error; else inputError = error;
        return error.length ? 0 : key;
    }
    function confirm() {
        if (inputMode) {
            const s = readField(startField, false);
            if (!s) return;
            if (range) {
                const e = readField(endField, true);
                if (!e) return;
                if (e < s) { endInputError = errorInvalidRangeText; return; }
                accepted(textOf(s), textOf(e));
            } else {
                accepted(textOf(s), "");
            }
            return;
        }
        if (!selectedKey) return;
        accepted(textOf(selectedKey), range && endKey ? textOf(endKey) : (range ? textOf(selectedKey) : ""));
    }

    implicitWidth: fullScreen ? 360 : 360
    implicitHeight: column.implicitHeight
    radius: fullScreen ? 0 : theme.shapeExtraLarge
    color: containerColor
    focus: true
    Keys.onReturnPressed: confirm()
    Keys.onEnterPressed: confirm()

    Shadow {
        theme: root.theme
        radius: root.radius
        elevation: root.fullScreen ? 0 : root.theme.elevationLevels[3]
    }

    Column {
        id: column
        width: parent.width

        // Header: help text, the picked date (or range) and the entry mode switch.
        Item {
            width: parent.width
            // The portrait header of a calendar is 120 high, so the whole dialog fits in 518.
            height: root.inputMode || root.range ? header.implicitHeight + 12 + 24 : 120
            Column {
                id: header
                x: 24
                y: 16
                width: parent.width - 48 - (switcher.visible ? 48 : 0)
                spacing: root.inputMode || root.range ? 20 : 28
                Text {
                    text: root.helpText
                    font: root.theme.labelLarge
                    color: root.theme.onSurfaceVariant
                }
                Text {
                    objectName: "headline"
                    width: parent.width
                    text: root.range ? ((root.selectedKey ? root.headline(root.selectedKey) : "Start date") + " – "
                                        + (root.endKey ? root.headline(root.endKey) : "End date"))
                                     : (root.selectedKey ? root.headline(root.selectedKey) : "")
                    font: root.range ? root.theme.titleLarge : root.theme.headlineLarge
                    color: root.theme.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
            IconButton {
                id: switcher
                objectName: "entryModeSwitch"
                theme: root.theme
                visible: root.canSwitch
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                glyph: root.inputMode ? root.switchToCalendarGlyph : root.switchToInputGlyph
                glyphFamily: root.glyphFamily
                onClicked: {
                    root.entryMode = root.inputMode ? "calendar" : "input";
                    root.entryModeToggled(root.entryMode);
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: root.theme.outlineVariant
        }

        // Calendar: month title with the year switch, arrows, weekdays and days; or the year grid.
        Item {
            visible: !root.inputMode
            width: parent.width
            height: visible ? 52 : 0
            T.AbstractButton {
                id: monthTitle
                objectName: "yearSwitch"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: monthLabel.implicitWidth + 40
                implicitHeight: 40
                contentItem: Row {
                    spacing: 4
                    leftPadding: 12
                    Text {
                        id: monthLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.shownMonth < 0 ? "" : root.loc.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " " + root.shownYear
                        font: root.theme.labelLarge
                        color: root.theme.onSurfaceVariant
                    }
                    Glyph {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 18
                        text: root.pickerMode === "year" ? "arrow_drop_up" : "arrow_drop_down"
                        color: root.theme.onSurfaceVariant
                    }
                }
                onClicked: root.pickerMode = root.pickerMode === "year" ? "day" : "year"
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pickerMode === "day"
                IconButton {
                    objectName: "previousMonth"
                    theme: root.theme
                    glyph: "chevron_left"
                    enabled: root.shownYear * 100 + root.shownMonth + 1 > Math.floor(root.firstKey / 100)
                    onClicked: {
                        if (root.shownMonth === 0) { root.shownMonth = 11; root.shownYear -= 1; }
                        else root.shownMonth -= 1;
                    }
                }
                IconButton {
                    objectName: "nextMonth"
                    theme: root.theme
                    glyph: "chevron_right"
                    enabled: root.shownYear * 100 + root.shownMonth + 1 < Math.floor(root.lastKey / 100)
                    onClicked: {
                        if (root.shownMonth === 11) { root.shownMonth = 0; root.shownYear += 1; }
                        else root.shownMonth += 1;
                    }
                }
            }
        }
        Row {
            visible: !root.inputMode && root.pickerMode === "day"
            x: 12
            Repeater {
                model: 7
                Text {
                    width: 48
                    height: 42
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.loc.dayName((root.loc.firstDayOfWeek + index) % 7, Locale.NarrowFormat)
                    font: root.theme.bodyLarge
                    color: root.theme.onSurface
                }
            }
        }
        Grid {
            id: days
            objectName: "days"
            visible: !root.inputMode && root.pickerMode === "day"
            x: 12
            columns: 7
            readonly property int offset: (new Date(root.shownYear, root.shownMonth, 1).getDay() - root.loc.firstDayOfWeek + 7) % 7
            readonly property int count: root.daysIn(root.shownYear, root.shownMonth)
            Repeater {
                model: 42
                T.AbstractButton {
                    id: cell
                    readonly property int day: index - days.offset + 1
                    readonly property bool real: day >= 1 && day <= days.count
                    readonly property int key: root.shownYear * 10000 + (root.shownMonth + 1) * 100 + day
                    readonly property bool selected: real && (key === root.selectedKey || key === root.endKey)
                    readonly property bool between: real && root.range && root.selectedKey && root.endKey
                                                    && key > root.selectedKey && key < root.endKey
                    objectName: real ? "day" + day : ""
                    width: 48
                    height: 42
                    enabled: real && root.inRange(key)
                    hoverEnabled: true
                    onClicked: root.pick(key)
                    background: Item {
                        Rectangle {
                            visible: cell.between || (cell.selected && root.range && root.endKey && root.selectedKey !== root.endKey)
                            x: cell.between ? 0 : (cell.key === root.selectedKey ? parent.width / 2 : 0)
                            width: cell.between ? parent.width : parent.width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            height: 40
                            color: root.theme.secondaryContainer
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 40
                            height: 40
                            radius: 20
                            visible: cell.real
                            color: cell.selected ? root.theme.primary : "transparent"
                            border.width: !cell.selected && cell.key === root.todayKey ? 1 : 0
                            border.color: root.theme.primary
                            StateLayer {
                                theme: root.theme
                                radius: 20
                                color: cell.selected ? root.theme.onPrimary : root.theme.onSurfaceVariant
                                hovered: cell.hovered
                                pressed: cell.pressed
                            }
                        }
                    }
                    contentItem: Text {
                        text: cell.real ? String(cell.day) : ""
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: root.theme.bodyLarge
                        color: !cell.enabled ? root.theme.disabledContentColor
                             : cell.selected ? root.theme.onPrimary
                             : cell.key === root.todayKey ? root.theme.primary : root.theme.onSurface
                    }
                }
            }
        }
        Flickable {
            id: years
            objectName: "years"
            visible: !root.inputMode && root.pickerMode === "year"
            width: parent.width
            height: visible ? 288 : 0
            clip: true
            contentHeight: yearGrid.height
            readonly property int firstYear: Math.floor(root.firstKey / 10000)
            readonly property int lastYear: Math.floor(root.lastKey / 10000)
            onVisibleChanged: if (visible) contentY = Math.max(0, Math.min(contentHeight - height,
                                  Math.floor((root.shownYear - firstYear) / 3) * 52 - height / 2 + 26))
            Grid {
                id: yearGrid
                x: 12
                columns: 3
                Repeater {
                    model: years.lastYear - years.firstYear + 1
                    T.AbstractButton {
                        id: yearCell
                        readonly property int year: years.firstYear + index
                        objectName: "year" + year
                        width: (root.width - 24) / 3
                        height: 52
                        hoverEnabled: true
                        onClicked: { root.shownYear = year; root.pickerMode = "day"; }
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: 72
                            height: 36
                            radius: 18
                            color: yearCell.year === root.shownYear ? root.theme.primary : "transparent"
                            StateLayer {
                                theme: root.theme
                                radius: 18
                                color: root.theme.onSurfaceVariant
                                hovered: yearCell.hovered
                                pressed: yearCell.pressed
                            }
                        }
                        contentItem: Text {
                            text: yearCell.year
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: root.theme.bodyLarge
                            color: yearCell.year === root.shownYear ? root.theme.onPrimary : root.theme.onSurfaceVariant
                        }
                    }
                }
            }
        }

        // Input: the date as text (start and end for a range).
        Column {
            visible: root.inputMode
            x: 24
            width: parent.width - 48
            topPadding: 16
            spacing: 8
            DateField {
                id: startField
                objectName: "startField"
                theme: root.theme
                width: parent.width
                label: root.range ? root.fieldStartLabelText : root.fieldLabelText
                hint: root.fieldHintText
                error: root.inputError
                text: root.selectedKey ? root.dateOf(root.selectedKey).toLocaleDateString(root.loc, Locale.ShortFormat) : ""
                onAccepted: root.confirm()
            }
            DateField {
                id: endField
                objectName: "endField"
                theme: root.theme
                visible: root.range
                width: parent.width
                label: root.fieldEndLabelText
                hint: root.fieldHintText
                error: root.endInputError
                text: root.endKey ? root.dateOf(root.endKey).toLocaleDateString(root.loc, Locale.ShortFormat) : ""
                onAccepted: root.confirm()
            }
        }

        // Actions.
        Item {
            width: parent.width
            height: 64
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 12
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
                    text: root.range && root.fullScreen ? root.saveText : root.confirmText
                    onClicked: root.confirm()
                }
            }
        }
    }
}
