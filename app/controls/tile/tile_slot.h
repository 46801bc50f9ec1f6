// One "text or control" (or "icon or control") property of a tile-shaped control: a child control is
// shown by its own widget; a text by a label and an icon code by a glyph, both made and styled by the
// owner. The slot keeps its widget or label from build to build.
#pragma once

#include <QColor>
#include <QFont>
#include <string_view>

#include "rendering/child_widgets.h"

class QQmlEngine;
class QQuickItem;

namespace korvel {

class LayoutItem;
class RenderContext;
class TextItem;

class TileSlot {
public:
    explicit TileSlot(ControlWidget& owner) : widgets_(owner) {}
    ~TileSlot();
    TileSlot(const TileSlot&) = delete;
    TileSlot& operator=(const TileSlot&) = delete;

    // The item for the property of `control`, made below `parent`, or null when it is absent. `font` and
    // `color` style a text; an icon code is drawn at `iconSize` in `iconColor`.
    LayoutItem* build(const Control& control, std::string_view key, QQuickItem* parent, RenderContext& context,
                      const QFont& font, const QColor& color, const QColor& iconColor, double iconSize = 24);
    // Drops whatever the slot shows.
    void clear();
    // The label when the slot shows a text or an icon.
    TextItem* label() const { return label_; }
    ControlWidget* widget() const { return widgets_.widgets().empty() ? nullptr : widgets_.widgets().front(); }

private:
    ChildWidgets widgets_;
    TextItem* label_ = nullptr;
};

}  // namespace korvel
