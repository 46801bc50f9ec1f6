import QtQuick
import QtQuick.Templates as T

// Material 3 navigation bar destination: an 80 dp tall item, the icon in a 64 x 32 dp pill that is
// filled with the secondary container when selected, the label below.
T.AbstractButton {
    id: control

    required property QtObject theme
    property string glyph: ""
    property string selectedGlyph: glyph
    property string glyphFamily: "Material Icons"
    property real indicatorWidth: 64
    property bool showLabel: true
    property color indicatorColor: theme.secondaryContainer

    readonly property color disabledContent: theme.disabledContentColor

    checkable: true
    autoExclusive: true
    implicitWidth: Math.max(indicatorWidth, labelText.implicitWidth) + leftPadding + rightPadding
    implicitHeight: 80
    topPadding: 12
    leftPadding: 4
    rightPadding: 4
    font: theme.labelMedium

    contentItem: Item {
        Rectangle {
            id: indicator
            objectName: "indicator"
            anchors.horizontalCenter: parent.horizontalCenter
            width: control.indicatorWidth
            height: 32
            radius: height / 2
            color: control.checked ? control.indicatorColor : "transparent"

            StateLayer {
                theme: control.theme
                radius: parent.radius
                color: control.checked ? control.theme.onSecondaryContainer : control.theme.onSurfaceVariant
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
                pressX: width / 2
                pressY: height / 2
            }
            Glyph {
                anchors.centerIn: parent
                text: control.checked ? control.selectedGlyph : control.glyph
                font.family: control.glyphFamily
                color: !control.enabled ? control.disabledContent
                     : control.checked ? control.theme.onSecondaryContainer : control.theme.onSurfaceVariant
            }
            FocusRing {
                theme: control.theme
                shapeRadius: parent.radius
                visible: control.visualFocus
            }
        }
        Text {
            id: labelText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: indicator.bottom
            anchors.topMargin: 4
            visible: control.showLabel
            text: control.text
            font: control.font
            color: !control.enabled ? control.disabledContent
                 : control.checked ? control.theme.onSurface : control.theme.onSurfaceVariant
        }
    }
}
