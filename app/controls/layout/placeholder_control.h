// "Placeholder": a box with its outline and both diagonals drawn, as large as allowed (the fallback
// size on unbounded axes), or the size of its optional content, over which the lines are drawn.
#pragma once

#include <QColor>
#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;

class PlaceholderItem : public LayoutItem {
    Q_OBJECT
public:
    explicit PlaceholderItem(QQuickItem* parent = nullptr);

    struct Style {
        QColor color{0x45, 0x5A, 0x64};
        double strokeWidth = 2;
        double fallbackWidth = 400, fallbackHeight = 400;
        bool operator==(const Style&) const = default;
    };
    void setStyle(const Style& s);
    const Style& style() const { return style_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    class Lines;
    Style style_;
    Lines* lines_;
};

class PlaceholderControl : public ControlRenderer {
public:
    explicit PlaceholderControl(ControlWidget& host);
    ~PlaceholderControl() override;
    void update() override;

private:
    std::unique_ptr<ChildWidgets> content_;
    PlaceholderItem* item_ = nullptr;
};

}  // namespace korvel
