/*
 * Lays out a page's bars, body, sheet, button and drawers, and slides the drawers by animation
 * between layouts. Per drawer side, target_ holds where the drawer is heading, position_ where it
 * is now, and opened_ whether a close is still to be reported. openDrawer and closeDrawer go
 * through animateDrawer, whose ticks write position_ and call applyDrawerPositions, which places
 * the drawers and dims the scrim. performLayout ends with the same call, because the placement
 * uses current widths. A release on the scrim leads back into closeDrawer. The Cupertino frame is
 * a simpler stack of a bar and a child that shares the background painting.
 */
#include "rendering/scaffold/scaffold_item.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QSGSimpleRectNode>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// Takes over the scene graph node of the previous frame: it is reused, created on first need, or
// deleted when there is nothing to paint. Returning null after the delete matters, since the scene
// graph would otherwise keep a dangling node. The cast holds because the items using this function
// create no other node type.
QSGNode* paintBackground(QSGNode* old, const QRectF& rect, const QColor& color) {
    if (!color.isValid() || color.alpha() == 0 || rect.isEmpty()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGSimpleRectNode*>(old);
    if (!node) node = new QSGSimpleRectNode();
    node->setRect(rect);
    node->setColor(color);
    return node;
}

// A size for an unbounded axis: what the child asked for, within the constraints.
double boundedOr(double max, double fallback) { return std::isfinite(max) ? max : fallback; }

}  // namespace

// The dimmed layer under an open drawer; a tap on it closes the drawer.
class ScaffoldScrim : public LayoutItem {
public:
    explicit ScaffoldScrim(ScaffoldItem* scaffold) : LayoutItem(scaffold), scaffold_(scaffold) {
        setFlag(ItemHasContents, true);
        setAcceptedMouseButtons(Qt::AllButtons);
        setVisible(false);
    }
    void setAmount(double amount) {
        // Visibility follows the amount, so a fully closed drawer leaves no invisible layer that
        // would swallow mouse input.
        setVisible(amount > 0);
        if (amount == amount_) return;
        amount_ = amount;
        update();
    }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override { return c.biggest(); }
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        // Black at 54 % when the drawer is fully in.
        return paintBackground(old, boundingRect(), QColor(0, 0, 0, int(std::lround(138 * amount_))));
    }
    void geometryChange(const QRectF& n, const QRectF& o) override {
        LayoutItem::geometryChange(n, o);
        update();
    }
    // Accepting the press makes this item the mouse grabber, so the release arrives here and the
    // content below does not get the press.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // A press that is dragged off the scrim before the release does not count as a tap.
        if (!contains(event->position())) return;
        for (auto side : {ScaffoldItem::DrawerSide::Start, ScaffoldItem::DrawerSide::End})
            if (scaffold_->isDrawerOpen(side)) scaffold_->closeDrawer(side);
    }

private:
    ScaffoldItem* scaffold_;
    double amount_ = 0;
};

ScaffoldItem::ScaffoldItem(QQuickItem* parent) : LayoutItem(parent) {
    setFlag(ItemHasContents, true);
    scrim_ = new ScaffoldScrim(this);
    // Makes the scrim a layout child from the start, even if no slot is ever filled.
    syncChildren();
}

// The animations are child objects, deleted only in the QObject base destructor, when the arrays
// their callbacks write to are already gone. They are stopped here while those members still
// exist.
ScaffoldItem::~ScaffoldItem() {
    for (QVariantAnimation* a : animations_)
        if (a) a->stop();
}

QQuickItem* ScaffoldItem::scrim() const { return scrim_; }

// Only the reference changes hands: the previous item is dropped from the child list, not deleted.
void ScaffoldItem::setSlot(QPointer<LayoutItem>& slot, LayoutItem* item) {
    if (slot == item) return;
    slot = item;
    syncChildren();
}

void ScaffoldItem::setAppBar(LayoutItem* item) { setSlot(appBar_, item); }
void ScaffoldItem::setBody(LayoutItem* item) { setSlot(body_, item); }
void ScaffoldItem::setBottomBar(LayoutItem* item) { setSlot(bottomBar_, item); }
void ScaffoldItem::setBottomSheet(LayoutItem* item) { setSlot(bottomSheet_, item); }
void ScaffoldItem::setFloatingActionButton(LayoutItem* item) { setSlot(fab_, item); }

void ScaffoldItem::setDrawer(DrawerSide side, LayoutItem* item) {
    const std::size_t i = index(side);
    if (drawers_[i] == item) return;
    if (!item) {
        // The drawer went away: forget its state without reporting a close.
        if (animations_[i]) animations_[i]->stop();
        // Stopping an animation part way does not emit finished(), so position and target have to
        // be reset by hand.
        position_[i] = target_[i] = 0;
        opened_[i] = false;
    }
    drawers_[i] = item;
    syncChildren();
    // Hides a new drawer on a closed side at once instead of at the next layout. A drawer that
    // replaces another keeps the side's position and target, so an open side stays open.
    applyDrawerPositions();
}

void ScaffoldItem::syncChildren() {
    // Paint order: body, bars, floating button, then the scrim and the drawers over everything.
    std::vector<LayoutItem*> children;
    for (LayoutItem* item : {body_.data(), bottomBar_.data(), appBar_.data(), bottomSheet_.data(), fab_.data()})
        if (item) children.push_back(item);
    children.push_back(scrim_);
    for (const auto& d : drawers_)
        if (d) children.push_back(d);
    setLayoutChildren(std::move(children));
}

void ScaffoldItem::setFloatingActionButtonLocation(const FloatingActionButtonLocation& location) {
    if (location == fabLocation_) return;
    fabLocation_ = location;
    markNeedsLayout();
}

void ScaffoldItem::setBackground(QColor color) {
    if (color == background_) return;
    background_ = color;
    update();
}

void ScaffoldItem::setRightToLeft(bool rtl) {
    if (rtl == rtl_) return;
    rtl_ = rtl;
    markNeedsLayout();
}

void ScaffoldItem::openDrawer(DrawerSide side) {
    if (!drawers_[index(side)]) return;
    const DrawerSide other = side == DrawerSide::Start ? DrawerSide::End : DrawerSide::Start;
    // Both animations run at the same time: one drawer slides out while the other slides in.
    if (isDrawerOpen(other)) closeDrawer(other);
    animateDrawer(side, 1);
}

void ScaffoldItem::closeDrawer(DrawerSide side) {
    if (!drawers_[index(side)]) return;
    animateDrawer(side, 0);
}

bool ScaffoldItem::isDrawerOpen(DrawerSide side) const {
    const std::size_t i = index(side);
    // Judged by the target, not the position: true as soon as opening starts and false as soon as
    // closing starts, while the drawer is still visible.
    return drawers_[i] && target_[i] > 0;
}

void ScaffoldItem::animateDrawer(DrawerSide side, double target) {
    const std::size_t i = index(side);
    // Nothing to do only if the drawer already rests at the target. If it is still moving there,
    // the animation restarts from the current position.
    if (target_[i] == target && (!animations_[i] || animations_[i]->state() != QAbstractAnimation::Running) &&
        position_[i] == target)
        return;
    target_[i] = target;
    // Set only when opening, so closing a drawer that was never opened reports nothing.
    if (target > 0) opened_[i] = true;
    if (!animations_[i]) {
        auto* a = new QVariantAnimation(this);
        a->setEasingCurve(QEasingCurve::OutCubic);
        // The animation is created once per side and reused, so these connections are made once.
        // They capture the index and read the arrays afresh on each signal.
        connect(a, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
            position_[i] = v.toDouble();
            applyDrawerPositions();
        });
        connect(a, &QVariantAnimation::finished, this, [this, i] {
            position_[i] = target_[i];
            applyDrawerPositions();
            // The target is checked because a drawer that was reopened while closing ends at 1 and
            // must not be reported as closed.
            if (target_[i] == 0 && opened_[i]) {
                // Cleared before the callback, so that a callback that reopens the drawer can set
                // it again without losing it.
                opened_[i] = false;
                if (onDrawerClosed) onDrawerClosed(DrawerSide(i));
            }
        });
        animations_[i] = a;
    }
    QVariantAnimation* a = animations_[i];
    a->stop();
    const double distance = std::abs(target - position_[i]);
    a->setStartValue(position_[i]);
    a->setEndValue(target);
    // The time is proportional to the way left, which keeps the average speed the same after a
    // reversal: closing from 0.4 takes 250 * 0.4 = 100 ms. The minimum of 1 keeps the duration
    // positive for tiny distances.
    a->setDuration(std::max(1, int(std::lround(kDrawerDurationMs * distance))));
    a->start();
}

void ScaffoldItem::applyDrawerPositions() {
    double scrim = 0;
    for (std::size_t i = 0; i < drawers_.size(); ++i) {
        LayoutItem* d = drawers_[i];
        if (!d) continue;
        const double p = position_[i];
        // The drawer that is further in sets the dimming, so the scrim does not flicker to zero
        // when one drawer replaces the other.
        scrim = std::max(scrim, p);
        d->setVisible(p > 0);
        // The start drawer comes from the left, the end drawer from the right (mirrored right-to-left).
        const bool fromLeft = (i == index(DrawerSide::Start)) != rtl_;
        const double dw = d->width();
        // With a drawer 300 wide in a scaffold 400 wide at p = 0.25, the left one sits at x = -225
        // and the right one at 400 - 75 = 325, each showing 75.
        d->setPosition({fromLeft ? -(1 - p) * dw : width() - p * dw, 0});
    }
    scrim_->setAmount(scrim);
}

// The bars are measured first, since the body and the sheet get only what they leave. With h =
// 800, an app bar of 56 and a bottom bar of 80, the content runs from 56 to 720 and the body may
// be up to 664 high.
QSizeF ScaffoldItem::performLayout(const LayoutConstraints& c) {
    double w = c.maxWidth, h = c.maxHeight;
    if (!c.hasBoundedWidth() || !c.hasBoundedHeight()) {
        // Unbounded: as large as the body wants (the owners normally prevent this).
        const QSizeF natural = body_ ? body_->layout(c.loosen()) : QSizeF();
        w = boundedOr(c.maxWidth, c.constrainWidth(natural.width()));
        h = boundedOr(c.maxHeight, c.constrainHeight(natural.height()));
    }
    // Exactly the full width, with any height up to the whole scaffold.
    const LayoutConstraints fullWidth{w, w, 0, h};

    contentTop_ = 0;
    if (appBar_) {
        contentTop_ = appBar_->layout(fullWidth).height();
        appBar_->setPosition({0, 0});
    }
    contentBottom_ = h;
    if (bottomBar_) {
        const double bh = bottomBar_->layout(fullWidth).height();
        contentBottom_ = h - bh;
        bottomBar_->setPosition({0, contentBottom_});
    }
    // The two bars together can be higher than the scaffold; the body then gets zero height rather
    // than a negative one.
    const double bodyHeight = std::max(0.0, contentBottom_ - contentTop_);
    if (body_) {
        body_->layout({0, w, 0, bodyHeight});
        body_->setPosition({0, contentTop_});
    }
    double sheetHeight = 0;
    if (bottomSheet_) {
        const QSizeF s = bottomSheet_->layout({0, w, 0, bodyHeight});
        sheetHeight = s.height();
        // Centred, with its bottom edge on the content's bottom. It overlaps the body, whose
        // height is not reduced for it.
        bottomSheet_->setPosition({(w - s.width()) / 2, contentBottom_ - s.height()});
    }
    if (fab_) {
        // Laid out after the bars and the sheet, because its placement needs their heights as well
        // as its own size.
        const QSizeF s = fab_->layout(LayoutConstraints::loose({w, h}));
        fab_->setPosition(
            placeFloatingActionButton(fabLocation_, {{w, h}, s, contentTop_, contentBottom_, sheetHeight, rtl_}));
    }
    scrim_->layout(LayoutConstraints::tight({w, h}));
    scrim_->setPosition({0, 0});
    for (const auto& d : drawers_)
        if (d) d->layout(LayoutConstraints::loose({w, h}));
    // Drawer positions depend on the new width.
    setSize({w, h});
    applyDrawerPositions();
    return {w, h};
}

QSGNode* ScaffoldItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    return paintBackground(old, boundingRect(), background_);
}

// The painted rectangle is copied into the node, so a change of size needs a repaint.
void ScaffoldItem::geometryChange(const QRectF& n, const QRectF& o) {
    LayoutItem::geometryChange(n, o);
    update();
}

// ---- CupertinoPageScaffoldItem ----

CupertinoPageScaffoldItem::CupertinoPageScaffoldItem(QQuickItem* parent) : LayoutItem(parent) {
    setFlag(ItemHasContents, true);
}

void CupertinoPageScaffoldItem::setNavigationBar(LayoutItem* bar) {
    if (bar_ == bar) return;
    bar_ = bar;
    syncChildren();
}

void CupertinoPageScaffoldItem::setChild(LayoutItem* child) {
    if (child_ == child) return;
    child_ = child;
    syncChildren();
}

// The bar comes after the child in the list, as the scaffold's bars come after its body.
void CupertinoPageScaffoldItem::syncChildren() {
    std::vector<LayoutItem*> children;
    if (child_) children.push_back(child_);
    if (bar_) children.push_back(bar_);
    setLayoutChildren(std::move(children));
}

void CupertinoPageScaffoldItem::setBackground(QColor color) {
    if (color == background_) return;
    background_ = color;
    update();
}

QSizeF CupertinoPageScaffoldItem::performLayout(const LayoutConstraints& c) {
    // Unlike the scaffold, an unbounded axis falls back to the minimum and does not ask the child.
    const double w = boundedOr(c.maxWidth, c.minWidth), h = boundedOr(c.maxHeight, c.minHeight);
    double top = 0;
    if (bar_) {
        top = bar_->layout({w, w, 0, h}).height();
        bar_->setPosition({0, 0});
    }
    if (child_) {
        const double rest = std::max(0.0, h - top);
        // The child is forced to fill the space below the bar: with h = 800 and a bar of 44 it
        // gets exactly 756.
        child_->layout({w, w, rest, rest});
        child_->setPosition({0, top});
    }
    return {w, h};
}

QSGNode* CupertinoPageScaffoldItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    return paintBackground(old, boundingRect(), background_);
}

void CupertinoPageScaffoldItem::geometryChange(const QRectF& n, const QRectF& o) {
    LayoutItem::geometryChange(n, o);
    update();
}

LayoutItem* CupertinoPageScaffoldItem::frame(LayoutItem* scaffold, LayoutItem* bar, QColor background) {
    setNavigationBar(bar);
    // Without a bar the child slot is emptied, so this frame no longer lays out the scaffold that
    // the caller is about to place directly.
    setChild(bar ? scaffold : nullptr);
    setVisible(bar != nullptr);
    if (!bar) return scaffold;
    setBackground(background);
    return this;
}

}  // namespace korvel
