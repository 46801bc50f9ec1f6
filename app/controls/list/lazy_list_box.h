// A lazy list: items one after the other along the axis, with an optional gap between neighbours that
// can hold a divider line (none before the first item or after the last).
//
// With a fixed item extent (or a prototype's) every position is known, so the scroll extent is exact and
// a jump anywhere builds only the items it shows. Otherwise items are measured as they are built: the
// extent of the ones not built yet is estimated from the average of the built ones, and the first built
// item anchors the layout, so measuring items above the viewport moves the offset with the content
// instead of making it jump.
#pragma once

#include <QColor>
#include <optional>

#include "controls/list/lazy_box.h"

namespace korvel {

class LazyListBox : public LazyBox {
    Q_OBJECT
public:
    explicit LazyListBox(ControlWidget& owner, QQuickItem* parent = nullptr);

    void setSpacing(double spacing);
    // A line of this thickness centred in each gap (0: none).
    void setDivider(double thickness, const QColor& color);
    // Every item takes this extent along the axis (none: each its own).
    void setItemExtent(std::optional<double> extent);
    // A widget (kept hidden) whose extent every item takes, unless an item extent is set.
    void setPrototype(ControlWidget* prototype);
    // Hands the extent of item `index` along the axis (tests, the reorderable list); -1 when not built.
    double itemStart(std::size_t index) const;
    double itemExtent(std::size_t index) const;
    double spacing() const { return spacing_; }
    // Where an item's widget stands, for the reorderable list: it may shift items by an offset along the
    // axis (the gap that opens under a dragged item) and keep one item out of the layout's placement.
    void setShift(std::function<double(std::size_t index)> shift);
    void setDetached(ControlWidget* widget);

protected:
    double layoutItems(const Window& window, double cross) override;
    void onItemsChanged() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    struct Placed {
        std::size_t index;
        ControlWidget* widget;
        double start, extent;
    };
    double measure(ControlWidget* w, double cross);
    double layoutFixed(const Window& window, double cross, double extent);
    double layoutMeasured(const Window& window, double cross);
    void positionAll(double cross);

    double spacing_ = 0;
    double dividerThickness_ = 0;
    QColor dividerColor_;
    std::optional<double> fixedExtent_;
    QPointer<ControlWidget> prototype_;
    std::vector<Placed> placed_;
    // The anchor: the first item built last time (by key, as items may move) and where it started.
    std::string anchorKey_;
    std::size_t anchorIndex_ = 0;
    double anchorStart_ = -1;
    double estimate_ = 48;
    std::function<double(std::size_t)> shift_;
    QPointer<ControlWidget> detached_;
};

}  // namespace korvel
