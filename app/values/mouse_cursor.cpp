/*
 * Maps cursor names and cursor values through one constant table that ties each name to a
 * MouseCursor and to the Qt shape that shows it. Parsing goes from a loosely typed value to its
 * text, then through the table by name; drawing goes through the same table by MouseCursor. Both
 * directions scan from the top and take the first match, and neither reports an error: a failed
 * name lookup falls back to the caller's default, a failed shape lookup to the arrow.
 */
#include "mouse_cursor.h"

#include <Qt>
#include <array>

#include "parse_support.h"

namespace korvel {

namespace {

// One row of the table: name is the lookup key for parsing, cursor the key for drawing, and shape
// the Qt constant handed out.
struct CursorEntry {
    std::string_view name;
    MouseCursor cursor;
    Qt::CursorShape shape;
};

// The size must match the number of rows. With too few rows the code still compiles, but the
// remaining entries have an empty name, so the text "" would be found as Alias. Several cursors
// share a shape (Cell, Precise, ZoomIn and ZoomOut are all the cross), so a shape cannot be turned
// back into a cursor.
constexpr std::array<CursorEntry, 36> kCursors{{
    {"alias", MouseCursor::Alias, Qt::DragLinkCursor},
    {"allscroll", MouseCursor::AllScroll, Qt::SizeAllCursor},
    {"basic", MouseCursor::Basic, Qt::ArrowCursor},
    {"cell", MouseCursor::Cell, Qt::CrossCursor},
    {"click", MouseCursor::Click, Qt::PointingHandCursor},
    {"contextmenu", MouseCursor::ContextMenu, Qt::ArrowCursor},
    {"copy", MouseCursor::Copy, Qt::DragCopyCursor},
    {"disappearing", MouseCursor::Disappearing, Qt::ArrowCursor},
    {"forbidden", MouseCursor::Forbidden, Qt::ForbiddenCursor},
    {"grab", MouseCursor::Grab, Qt::OpenHandCursor},
    {"grabbing", MouseCursor::Grabbing, Qt::ClosedHandCursor},
    {"help", MouseCursor::Help, Qt::WhatsThisCursor},
    {"move", MouseCursor::Move, Qt::SizeAllCursor},
    {"nodrop", MouseCursor::NoDrop, Qt::ForbiddenCursor},
    {"none", MouseCursor::None, Qt::BlankCursor},
    {"precise", MouseCursor::Precise, Qt::CrossCursor},
    {"progress", MouseCursor::Progress, Qt::BusyCursor},
    {"resizecolumn", MouseCursor::ResizeColumn, Qt::SplitHCursor},
    {"resizedown", MouseCursor::ResizeDown, Qt::SizeVerCursor},
    {"resizedownleft", MouseCursor::ResizeDownLeft, Qt::SizeBDiagCursor},
    {"resizedownright", MouseCursor::ResizeDownRight, Qt::SizeFDiagCursor},
    {"resizeleft", MouseCursor::ResizeLeft, Qt::SizeHorCursor},
    {"resizeleftright", MouseCursor::ResizeLeftRight, Qt::SizeHorCursor},
    {"resizeright", MouseCursor::ResizeRight, Qt::SizeHorCursor},
    {"resizerow", MouseCursor::ResizeRow, Qt::SplitVCursor},
    {"resizeup", MouseCursor::ResizeUp, Qt::SizeVerCursor},
    {"resizeupdown", MouseCursor::ResizeUpDown, Qt::SizeVerCursor},
    {"resizeupleft", MouseCursor::ResizeUpLeft, Qt::SizeFDiagCursor},
    {"resizeupleftdownright", MouseCursor::ResizeUpLeftDownRight, Qt::SizeFDiagCursor},
    {"resizeupright", MouseCursor::ResizeUpRight, Qt::SizeBDiagCursor},
    {"resizeuprightdownleft", MouseCursor::ResizeUpRightDownLeft, Qt::SizeBDiagCursor},
    {"text", MouseCursor::Text, Qt::IBeamCursor},
    {"verticaltext", MouseCursor::VerticalText, Qt::IBeamCursor},
    {"wait", MouseCursor::Wait, Qt::WaitCursor},
    {"zoomin", MouseCursor::ZoomIn, Qt::CrossCursor},
    {"zoomout", MouseCursor::ZoomOut, Qt::CrossCursor},
}};

}  // namespace

// Compares whole names, ignoring ASCII case and trimming nothing: "resizeLeftRight" finds
// "resizeleftright", while " click" with its leading blank finds nothing.
std::optional<MouseCursor> mouseCursorByName(std::string_view name) {
    for (const auto& e : kCursors)
        if (equalsIgnoreCase(e.name, name)) return e.cursor;
    return std::nullopt;
}

// def covers both a value that is not a text and a text that names no cursor.
std::optional<MouseCursor> parseMouseCursor(const Value& value, std::optional<MouseCursor> def) {
    if (!value.isString()) return def;
    auto c = mouseCursorByName(value.asString());
    return c ? c : def;
}

int qtCursorShape(MouseCursor cursor) {
    for (const auto& e : kCursors)
        if (e.cursor == cursor) return int(e.shape);
    // Reached only for a cursor without a row in the table, such as a newly added enumerator.
    return int(Qt::ArrowCursor);
}

}  // namespace korvel
