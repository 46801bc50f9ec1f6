// "Divider" and "VerticalDivider": a line across the available width (or height) in the middle of a
// strip of the given extent, with empty space before and after the line. Unset values come from the
// theme's divider theme, then the material defaults (extent 16, thickness 1, outline-variant color).
#pragma once

#include <QColor>

#include "rendering/control_renderer.h"
#include "values/border.h"

namespace korvel {

class DividerItem : public LayoutItem {
    Q_OBJECT
public:
    explicit DividerItem(bool vertical, QQuickItem* parent = nullptr);

    struct Style {
        double extent = 16, thickness = 1, leadingIndent = 0, trailingIndent = 0;
        QColor color;
        BorderRadius radius;
        bool rightToLeft = false;
        bool operator==(const Style&) const = default;
    };
    void setStyle(const Style& s);
    const Style& style() const { return style_; }
    // The line in this item's coordinates.
    QRectF lineRect() const;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    bool vertical_;
    Style style_;
};

class DividerControl : public ControlRenderer {
public:
    explicit DividerControl(ControlWidget& host, bool vertical = false) : ControlRenderer(host), vertical_(vertical) {}
    Wrappers wrappers() const override { return Wrappers::Base; }
    void update() override;

private:
    bool vertical_;
    DividerItem* item_ = nullptr;
};

class VerticalDividerControl : public DividerControl {
public:
    explicit VerticalDividerControl(ControlWidget& host) : DividerControl(host, true) {}
};

}  // namespace korvel
