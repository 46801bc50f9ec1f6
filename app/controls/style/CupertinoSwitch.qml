import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// iOS-style switch: a 51 x 31 dp track, green when on, and a 27 dp white thumb with a soft shadow; an
// optional label beside it, a glyph or an image in the thumb, and the on/off marks of the accessible form.
T.Switch {
    id: control

    required property QtObject theme
    property color activeTrackColor: theme.dark ? "#30D158" : "#34C759" // iOS system green
    property color inactiveTrackColor: theme.dark ? "#39393D" : "#E9E9EA" // iOS system fill
    property color activeThumbColor: "#FFFFFF"
    property color inactiveThumbColor: activeThumbColor
    property color trackOutlineColor: "transparent"
    property real trackOutlineWidth: 0
    property string thumbGlyph: ""
    property string thumbGlyphFamily: "CupertinoIcons"
    property color thumbGlyphColor: theme.dark ? "#8E8E93" : "#8E8E93"
    // Images drawn on the thumb when on and when off (URLs; empty: none).
    property url activeThumbImage
    property url inactiveThumbImage
    // The on ("|") and off ("O") marks, shown when a color is given.
    property color labelColorOn: "transparent"
    property color labelColorOff: "transparent"
    property color labelColor: theme.onSurface
    property bool labelFirst: false
    readonly property bool switchOnRight: mirrored !== labelFirst

    // A thumb image failed to load.
    signal imageError(string message)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding,
                            implicitIndicatorWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 10
    font: theme.bodyMedium
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        objectName: "track"
        implicitWidth: 51
        implicitHeight: 31
        x: control.text ? (control.switchOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? control.activeTrackColor : control.inactiveTrackColor
        border.color: control.trackOutlineColor
        border.width: control.trackOutlineWidth
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            x: 14; y: 10
            width: 1; height: 11
            color: control.labelColorOn
            visible: control.checked
        }
        Rectangle {
            x: parent.width - 20; y: 10
            width: 10; height: 10
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: control.labelColorOff
            visible: !control.checked
        }

        Rectangle {
            objectName: "thumb"
            width: control.pressed ? 34 : 27
            height: 27
            radius: height / 2
            y: 2
            x: 2 + control.visualPosition * (parent.width - width - 4)
            color: control.checked ? control.activeThumbColor : control.inactiveThumbColor
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on width { NumberAnimation { duration: 120 } }
            Shadow {
                theme: control.theme
                radius: parent.radius
                elevation: control.theme.elevationLevels[2]
            }
            Image {
                id: thumbImage
                objectName: "thumbImage"
                anchors.fill: parent
                source: control.checked ? control.activeThumbImage : control.inactiveThumbImage
                fillMode: Image.PreserveAspectCrop
                visible: status === Image.Ready
                onStatusChanged: if (status === Image.Error) control.imageError("Failed to load image " + source)
            }
            Glyph {
                anchors.centerIn: parent
                size: 16
                text: control.thumbGlyph
                font.family: control.thumbGlyphFamily
                color: control.thumbGlyphColor
            }
        }
        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        // Room for the track beside a label; without a label the switch is just its track.
        leftPadding: control.text && control.indicator && !control.switchOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.text && control.indicator && control.switchOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.theme.disabledContentColor
        verticalAlignment: Text.AlignVCenter
    }
}
