// "BottomAppBar": the bottom bar of a screen around its "content", with "padding" and "height", on a
// surface painted here: with a notched "shape" it leaves a notch around the floating action button docked
// over it (circular, or following the button's shape, "notch_margin" around it), and a non-zero
// "border_radius" rounds and clips it.
#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <memory>
#include <optional>

#include "rendering/control_renderer.h"
#include "values/border.h"

namespace korvel {

class BarBox;
class ChildWidgets;

// The bar's surface: a filled rounded rectangle, less the notch around `guest` (in this item's
// coordinates) when it reaches over the top edge.
class NotchedSurface : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit NotchedSurface(QQuickItem* parent = nullptr);
    void setColor(const QColor& color);
    void setRadius(const BorderRadius& radius);
    void setNotch(std::optional<NotchedShape> shape, double margin);
    // The floating button to cut the notch around, followed as it moves.
    void setGuest(QQuickItem* guest);
    // The notch path now, empty when there is none (tests).
    QPainterPath notchPath() const;
    void paint(QPainter* painter) override;

private:
    QColor color_;
    BorderRadius radius_;
    std::optional<NotchedShape> notch_;
    double margin_ = 4;
    QPointer<QQuickItem> guest_;
};

class BottomAppBarControl : public ControlRenderer {
public:
    explicit BottomAppBarControl(ControlWidget& host);
    ~BottomAppBarControl() override;
    void update() override;
    static void registerRenderer();

    NotchedSurface* surface() const { return surface_; }
    BarBox* box() const { return box_; }

private:
    BarBox* box_ = nullptr;
    NotchedSurface* surface_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    double height_ = 80;
    QMarginsF padding_{16, 12, 16, 12};
};

}  // namespace korvel
