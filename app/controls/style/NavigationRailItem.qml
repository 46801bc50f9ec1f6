import QtQuick

// Material 3 navigation rail destination: an 80 dp wide item with a 56 x 32 dp indicator pill and the
// label below it; extended, the pill and the label side by side in a 56 dp tall row.
NavigationBarItem {
    id: control

    property bool extended: false
    property color selectedContentColor: theme.onSecondaryContainer
    property color unselectedContentColor: theme.onSurfaceVariant
    property font selectedLabelFont: theme.labelMedium
    property font unselectedLabelFont: theme.labelMedium
    property color selectedLabelColor: theme.onSurface
    property color unselectedLabelColor: theme.onSurfaceVariant

    indicatorWidth: 56
    implicitWidth: extended ? 56 + 16 + railLabel.implicitWidth + 24 : 80
    implicitHeight: extended ? 56 : showLabel ? 56 : 40
    topPadding: 0
    leftPadding: 0
    rightPadding: 0

    contentItem: Item {
        Rectangle {
            id: pill
            objectName: "indicator"
            x: control.extended ? 12 : (parent.width - width) / 2
            y: control.extended ? (parent.height - height) / 2 : (control.showLabel ? 0 : 4)
            width: control.indicatorWidth
            height: 32
            radius: height / 2
            color: control.checked ? control.indicatorColor : "transparent"

            StateLayer {
                theme: control.theme
                radius: parent.radius
                color: control.checked ? control.selectedContentColor : control.unselectedContentColor
                pressed: control.pressed
                hovered: control.hovered
                focused: control.visualFocus
            }
            Glyph {
                anchors.centerIn: parent
                text: control.checked ? control.selectedGlyph : control.glyph
                font.family: control.glyphFamily
                color: !control.enabled ? control.disabledContent
                     : control.checked ? control.selectedContentColor : control.unselectedContentColor
            }
            FocusRing {
                theme: control.theme
                shapeRadius: parent.radius
                visible: control.visualFocus
            }
        }
        Text {
            id: railLabel
            x: control.extended ? pill.x + pill.width + 16 : (parent.width - width) / 2
            y: control.extended ? (parent.height - height) / 2 : pill.y + pill.height + 4
            visible: control.extended || control.showLabel
            text: control.text
            font: control.checked ? control.selectedLabelFont : control.unselectedLabelFont
            color: !control.enabled ? control.disabledContent
                 : control.checked ? control.selectedLabelColor : control.unselectedLabelColor
        }
    }
}
