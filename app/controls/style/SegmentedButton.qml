import QtQuick
import QtQuick.Templates as T

// Material 3 segmented button: SegmentedButtonSegment children side by side.
T.Control {
    id: control

    required property QtObject theme
    default property alias segments: row.data

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Row {
        id: row
    }
}
