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

    readonly property color onSurfaceDisabledContainer: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContainerOpacity)
    readonly property color onSurfaceDisabledContent: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, theme.disabledContentOpacity)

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
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.enabled ? (control.checked ? control.checkedTrackColor : control.uncheckedTrackColor)
             : (control.checked ? control.onSurfaceDisabledContainer
                                : Qt.rgba(control.theme.surfaceContainerHighest.r, control.theme.surfaceContainerHighest.g,
                                          control.theme.surfaceContainerHighest.b, control.theme.disabledContainerOpacity))
        border.width: control.checked ? 0 : 2
        border.color: control.enabled ? control.outlineColor : control.onSurfaceDisabledContainer

        Item {
            id: thumbSlot
            width: 40
            height: 40
            x: 16 + control.visualPosition * 20 - width / 2
            y: (parent.height - height) / 2
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

            StateLayer {
                theme: control.theme
                radius: 20
                color: control.checked ? control.theme.primary : control.theme.onSurface
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
            }

            Rectangle {
                objectName: "thumb"
                anchors.centerIn: parent
                width: control.pressed ? 28 : control.checked ? 24 : 16
                height: width
                radius: width / 2
                color: control.enabled ? (control.checked ? control.checkedThumbColor : control.uncheckedThumbColor)
                     : (control.checked ? control.theme.surface : control.onSurfaceDisabledContent)
                Behavior on width { NumberAnimation { duration: 100 } }
            }
        }

        FocusRing {
            theme: control.theme
            shapeRadius: parent.radius
            visible: control.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? control.theme.onSurface : control.onSurfaceDisabledContent
        verticalAlignment: Text.AlignVCenter
    }
}
