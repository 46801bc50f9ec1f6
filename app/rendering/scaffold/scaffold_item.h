// The screen frame shared by views and pagelets: an app bar on top, the body below it, a bottom bar
// at the bottom with an optional persistent bottom sheet above it, the floating action button at its
// location, and start and end drawers that slide in over a scrim. Tapping the scrim closes the open
// drawer; a drawer that finishes closing is reported through onDrawerClosed.
#pragma once

#include <QColor>
#include <QPointer>
#include <array>
#include <functional>

#include "rendering/layout/layout_item.h"
#include "rendering/scaffold/fab_location.h"

class QVariantAnimation;

namespace korvel {

class ScaffoldScrim;

class ScaffoldItem : public LayoutItem {
    Q_OBJECT
public:
    enum class DrawerSide { Start = 0, End = 1 };

    explicit ScaffoldItem(QQuickItem* parent = nullptr);
    ~ScaffoldItem() override;

    // The slots; null leaves a slot empty. The items become layout children of the scaffold.
    void setAppBar(LayoutItem* item);
    void setBody(LayoutItem* item);
    void setBottomBar(LayoutItem* item);
    void setBottomSheet(LayoutItem* item);
    void setFloatingActionButton(LayoutItem* item);
    void setDrawer(DrawerSide side, LayoutItem* item);
    LayoutItem* drawer(DrawerSide side) const { return drawers_[index(side)]; }
    LayoutItem* appBar() const { return appBar_; }
    LayoutItem* body() const { return body_; }
    LayoutItem* bottomBar() const { return bottomBar_; }
    LayoutItem* floatingActionButton() const { return fab_; }

    void setFloatingActionButtonLocation(const FloatingActionButtonLocation& location);
    void setBackground(QColor color);
    // Start is on the right: the start drawer comes from the right, "start" and "end" placements swap.
    void setRightToLeft(bool rtl);

    // Slides the drawer in (closing the other one) or out. Nothing happens without a drawer on that side.
    void openDrawer(DrawerSide side);
    void closeDrawer(DrawerSide side);
    bool isDrawerOpen(DrawerSide side) const;
    // How far the drawer is in: 0 closed, 1 open.
    double drawerPosition(DrawerSide side) const { return position_[index(side)]; }
    QQuickItem* scrim() const;

    // Called when a drawer that was open has finished closing (by the scrim or by closeDrawer()).
    std::function<void(DrawerSide)> onDrawerClosed;

    // Layout results, for the owner and tests.
    double contentTop() const { return contentTop_; }
    double contentBottom() const { return contentBottom_; }

    static constexpr int kDrawerDurationMs = 250;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    static std::size_t index(DrawerSide side) { return std::size_t(side); }
    void setSlot(QPointer<LayoutItem>& slot, LayoutItem* item);
    void syncChildren();
    void animateDrawer(DrawerSide side, double target);
    void applyDrawerPositions();

    // Slot items are owned elsewhere (usually widgets of child controls) and may go away at any time.
    QPointer<LayoutItem> appBar_, body_, bottomBar_, bottomSheet_, fab_;
    std::array<QPointer<LayoutItem>, 2> drawers_;
    ScaffoldScrim* scrim_ = nullptr;
    std::array<double, 2> position_{0, 0};
    std::array<double, 2> target_{0, 0};
    std::array<bool, 2> opened_{false, false};  // opened since the last report of a close
    std::array<QVariantAnimation*, 2> animations_{nullptr, nullptr};
    FloatingActionButtonLocation fabLocation_;
    QColor background_;
    bool rtl_ = false;
    double contentTop_ = 0, contentBottom_ = 0;
};

// The iOS-style page frame: a navigation bar on top and the child (usually a ScaffoldItem) below it,
// over the background color.
class CupertinoPageScaffoldItem : public LayoutItem {
    Q_OBJECT
public:
    explicit CupertinoPageScaffoldItem(QQuickItem* parent = nullptr);
    void setNavigationBar(LayoutItem* bar);
    void setChild(LayoutItem* child);
    void setBackground(QColor color);
    // Puts the scaffold into this frame under an iOS-style bar, or (no bar) leaves it out and hides the
    // frame. Gives the item to place: this frame or the scaffold itself.
    LayoutItem* frame(LayoutItem* scaffold, LayoutItem* bar, QColor background);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void syncChildren();
    QPointer<LayoutItem> bar_, child_;
    QColor background_;
};

}  // namespace korvel
