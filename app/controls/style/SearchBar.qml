import QtQuick
import Korvel.Style

// Material 3 search bar: a 56 dp pill (surface container high, level 3 elevation) with a leading control,
// the search text (or the hint) and trailing controls. Controls are placed by C++ into leadingSlot and
// trailingSlot; the editor into `content`. A tap anywhere on the bar emits tapped().
Item {
    id: control

    required property QtObject theme
    property Item content: null
    property string hintText: ""
    property font hintFont: theme.bodyLarge
    property color hintColor: theme.onSurfaceVariant
    property bool empty: true
    property bool focused: false
    property color barColor: theme.surfaceContainerHigh
    property color overlayColor: theme.onSurface
    property color shadowColor: theme.shadow
    property real elevation: theme.elevationLevels[3]
    property real radius: height / 2
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real paddingLeft: 8
    property real paddingRight: 8
    property real minHeight: 56
    readonly property bool hovered: hover.hovered

    signal tapped()

    implicitWidth: 360
    implicitHeight: Math.max(minHeight, content ? content.implicitHeight + 16 : 0)

    Rectangle {
        id: surface
        objectName: "surface"
        anchors.fill: parent
        radius: Math.min(control.radius, height / 2)
        color: control.barColor
        border.color: control.borderColor
        border.width: control.borderWidth
        Shadow {
            theme: control.theme
            radius: parent.radius
            elevation: control.elevation
            color: control.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.overlayColor
            opacity: control.hovered ? control.theme.hoverOpacity : 0
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.IBeamCursor }
    TapHandler { onTapped: control.tapped() }

    Item {
        id: leadingSlot
        objectName: "leadingSlot"
        x: control.paddingLeft + 8
        y: (control.height - height) / 2
        width: children.length > 0 ? children[0].width : 0
        height: children.length > 0 ? children[0].height : 0
    }
    Row {
        id: trailingSlot
        objectName: "trailingSlot"
        x: control.width - control.paddingRight - 8 - width
        y: (control.height - height) / 2
        spacing: 0
    }
    Item {
        id: contentArea
        objectName: "contentArea"
        x: leadingSlot.x + leadingSlot.width + (leadingSlot.width > 0 ? 16 : 8)
        width: Math.max(0, trailingSlot.x - 8 - x)
        y: 0
        height: control.height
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
    Text {
        objectName: "hint"
        x: contentArea.x
        width: contentArea.width
        height: control.height
        text: control.hintText
        font: control.hintFont
        color: control.hintColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.empty && text.length > 0
    }
}
