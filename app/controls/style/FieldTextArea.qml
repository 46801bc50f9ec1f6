import QtQuick

// The multi-line text editor of input fields: a TextEdit in a clipping flickable that keeps the caret in
// view once the text is taller than the field allows. `edit` is the editor.
Flickable {
    id: control

    required property QtObject theme
    property alias edit: editor
    property color cursorColor: theme.primary
    property real cursorWidth: 2
    property real cursorHeight: -1
    property real cursorRadius: 0
    property bool showCursor: true
    // The height the field gives the text: the editor's lines kept within these (0: no limit).
    property int minLines: 1
    property int maxLines: 0
    readonly property real lineHeight: fontInfo.height

    implicitWidth: editor.implicitWidth
    implicitHeight: {
        const lines = Math.max(1, editor.lineCount);
        const shown = maxLines > 0 ? Math.min(Math.max(lines, minLines), maxLines) : Math.max(lines, minLines);
        return lines === shown ? editor.implicitHeight : shown * lineHeight + editor.topPadding + editor.bottomPadding;
    }
    contentWidth: width
    contentHeight: editor.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    FontMetrics { id: fontInfo; font: editor.font }

    function ensureVisible(r) {
        if (contentY >= r.y)
            contentY = r.y;
        else if (contentY + height <= r.y + r.height)
            contentY = r.y + r.height - height;
    }

    TextEdit {
        id: editor
        width: control.width
        font: control.theme.bodyLarge
        color: enabled ? control.theme.onSurface : control.theme.disabledContentColor
        selectionColor: control.theme.selectionColor
        selectedTextColor: color
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        selectByMouse: true
        onCursorRectangleChanged: control.ensureVisible(cursorRectangle)
        cursorDelegate: Rectangle {
            width: control.cursorWidth
            height: control.cursorHeight > 0 ? control.cursorHeight : editor.cursorRectangle.height
            radius: control.cursorRadius
            color: control.cursorColor
            visible: control.showCursor && editor.activeFocus && editor.cursorVisible && !editor.readOnly
        }
    }
}
