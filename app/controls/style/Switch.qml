import QtQuick
import QtQuick.Templates as T

// Material 3 switch: a 52 x 32 dp track with a thumb of 16 dp (off), 24 dp (on) and 28 dp (pressed).
T.Switch {
    id: control

    required property QtObject theme
    property color checkedTrackColor: theme.primary
    property color checkedThumbColor: theme.onPrimary
    property color uncheckedTrackColor: theme.surfaceContainerHighest
    property color uncheckedThumbColor: theme.outline
    property color outlineColor: theme.outline
    // The colors in force for the current state; the renderer overrides them with state colors.
    property color thumbColor: enabled ? (checked ? checkedThumbColor : uncheckedThumbColor)
                                       : (checked ? theme.surface : onSurfaceDisabledContent)
    property color trackColor: enabled ? (checked ? checkedTrackColor : uncheckedTrackColor)
                                       : (checked ? onSurfaceDisabledContainer : theme.disabledTrackColor)
    property color trackOutlineColor: enabled ? outlineColor : onSurfaceDisabledContainer
    property real trackOutlineWidth: checked ? 0 : 2
    property color overlayColor: checked ? theme.primary : theme.onSurface
    // An icon drawn in the thumb (a glyph of an icon font); the thumb is then 24 dp when off too.
    property string thumbGlyph: ""
    property string thumbGlyphFamily: "Material Icons"
    property color thumbGlyphColor: enabled ? (checked ? theme.onPrimaryContainer : theme.surfaceContainerHighest)
                                            : (checked ? onSurfaceDisabledContent : theme.surfaceContainerHighest)
    property color labelColor: theme.onSurface
    // The label before the switch instead of after it.
    property bool labelFirst: false
    readonly property bool switchOnRight: mirrored !== labelFirst

    readonly property color onSurfaceDisabledContainer: theme.disabledContainerColor
    readonly property color onSurfaceDisabledContent: theme.disabledContentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 12
    font: theme.bodyMedium

    indicator: Rectangle {
        objectName: "track"
        implicitWidth: 52
        implicitHeight: 32
        x: control.text ? (control.switchOnRight ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.trackColor
        border.width: control.trackOutlineWidth
        border.color: control.trackOutlineColor

        Item {
            id: thumbSlot
            width: 40
            height: 40
            x: 16 + control.visualPosition * 20 - width / 2
            y: (parent.height - height) / 2
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

            LazyStateLayer {
                theme: control.theme
                radius: 20
                color: control.overlayColor
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
            }

            Rectangle {
                objectName: "thumb"
                anchors.centerIn: parent
                width: control.pressed ? 28 : control.checked || control.thumbGlyph.length > 0 ? 24 : 16
                height: width
                radius: width / 2
                color: control.thumbColor
                Behavior on width { NumberAnimation { duration: 100 } }
                Glyph {
                    objectName: "thumbIcon"
                    anchors.centerIn: parent
                    size: 16
                    text: control.thumbGlyph
                    font.family: control.thumbGlyphFamily
                    color: control.thumbGlyphColor
                }
            }
        }

        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.switchOnRight ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.switchOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.labelColor : control.onSurfaceDisabledContent
        verticalAlignment: Text.AlignVCenter
    }
}
