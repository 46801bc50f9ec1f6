import QtQuick
import QtQuick.Templates as T
import Korvel.Style

// Material 3 search view: a popup (from the bar's place, or covering the window) with a header holding a
// leading control, the search text and trailing controls, a divider, and the suggestions below. C++ puts
// the editor into `content`, the controls into leadingSlot, trailingSlot and the body's bodySlot, and sets
// the geometry.
T.Popup {
    id: control

    required property QtObject theme
    property Item content: null
    property string hintText: ""
    property font hintFont: theme.bodyLarge
    property color hintColor: theme.onSurfaceVariant
    property bool empty: true
    property bool fullScreen: false
    property color viewColor: theme.surfaceContainerHigh
    property color dividerColor: theme.outline
    property real elevation: theme.elevationLevels[3]
    property real radius: fullScreen ? 0 : theme.shapeExtraLarge
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real headerHeight: fullScreen ? 72 : 56
    property real bodyHeight: 0
    readonly property Item bodySlot: body

    padding: 0
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    background: Rectangle {
        radius: control.radius
        color: control.viewColor
        border.color: control.borderColor
        border.width: control.borderWidth
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.elevation
        }
    }

    contentItem: Item {
        Item {
            id: header
            width: parent.width
            height: control.headerHeight
            Item {
                id: leadingSlot
                objectName: "viewLeadingSlot"
                x: 16
                y: (header.height - height) / 2
                width: children.length > 0 ? children[0].width : 0
                height: children.length > 0 ? children[0].height : 0
            }
            Row {
                id: trailingSlot
                objectName: "viewTrailingSlot"
                x: header.width - 16 - width
                y: (header.height - height) / 2
            }
            Item {
                id: contentArea
                objectName: "viewContentArea"
                x: leadingSlot.x + leadingSlot.width + (leadingSlot.width > 0 ? 16 : 0)
                width: Math.max(0, trailingSlot.x - 8 - x)
                height: header.height
            }
            Text {
                x: contentArea.x
                width: contentArea.width
                height: header.height
                text: control.hintText
                font: control.hintFont
                color: control.hintColor
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                visible: control.empty && text.length > 0
            }
        }
        Rectangle {
            y: header.height
            width: parent.width
            height: 1
            color: control.dividerColor
        }
        Flickable {
            y: header.height + 1
            width: parent.width
            height: Math.max(0, parent.height - y)
            contentHeight: body.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Item {
                id: body
                objectName: "bodySlot"
                width: parent.width
                height: children.length > 0 ? children[0].height : 0
            }
        }
    }
    onContentChanged: {
        if (!content)
            return;
        content.parent = contentArea;
        content.x = 0;
        content.width = Qt.binding(function() { return contentArea.width; });
        content.height = Qt.binding(function() { return content.implicitHeight; });
        content.y = Qt.binding(function() { return (contentArea.height - content.height) / 2; });
    }
}
