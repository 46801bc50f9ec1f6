// Mouse cursors by system cursor name ("click", "resizeLeftRight", "none" hides the cursor ...). An
// unknown name gives none: the widget keeps its own default cursor.
#pragma once

#include <optional>
#include <string_view>

#include "protocol/value.h"

namespace korvel {

enum class MouseCursor {
    Alias,
    AllScroll,
    Basic,
    Cell,
    Click,
    ContextMenu,
    Copy,
    Disappearing,
    Forbidden,
    Grab,
    Grabbing,
    Help,
    Move,
    NoDrop,
    None,
    Precise,
    Progress,
    ResizeColumn,
    ResizeDown,
    ResizeDownLeft,
    ResizeDownRight,
    ResizeLeft,
    ResizeLeftRight,
    ResizeRight,
    ResizeRow,
    ResizeUp,
    ResizeUpDown,
    ResizeUpLeft,
    ResizeUpLeftDownRight,
    ResizeUpRight,
    ResizeUpRightDownLeft,
    Text,
    VerticalText,
    Wait,
    ZoomIn,
    ZoomOut,
};

std::optional<MouseCursor> parseMouseCursor(const Value& value, std::optional<MouseCursor> def = std::nullopt);
std::optional<MouseCursor> mouseCursorByName(std::string_view name);
// The Qt cursor shape that shows the cursor (Qt::CursorShape as int; "none" is the blank cursor).
int qtCursorShape(MouseCursor cursor);

}  // namespace korvel
