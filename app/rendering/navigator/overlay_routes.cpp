/*
 * Shows content in routes stacked over a cover item, each with a barrier below its content and an
 * animated entry and exit. push() adds a route and animates it in; the caller's content and
 * onLayout callback then decide what it holds and where. A barrier tap or Escape leads to close(),
 * which takes the route out of routes_ at once but deletes it only after its exit animation. A
 * closing route is therefore still a child item although find() and top() no longer see it.
 */
#include "rendering/navigator/overlay_routes.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QVariantAnimation>
#include <algorithm>

#include "rendering/control_widget.h"
#include "rendering/navigator/navigator.h"
#include "rendering/page_control.h"
#include "session/control.h"

namespace korvel {

// The dim layer under a route's content: paints the barrier color, catches every pointer press so
// nothing below gets it, and reports a tap outside the content.
class OverlayBarrier : public QQuickItem {
public:
    explicit OverlayBarrier(OverlayRoute* route) : QQuickItem(route), route_(route) {
        setFlag(ItemHasContents);
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptHoverEvents(true);
        setAcceptTouchEvents(true);
    }
    void setColor(const QColor& c) {
        if (c == color_) return;
        color_ = c;
        update();
    }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        auto* node = static_cast<QSGSimpleRectNode*>(old);
        // A fully transparent barrier needs no node, but the item still takes input. The old node
        // is deleted here because returning null leaves its disposal to this method.
        if (color_.alpha() == 0) {
            delete node;
            return nullptr;
        }
        if (!node) node = new QSGSimpleRectNode();
        node->setRect(boundingRect());
        node->setColor(color_);
        return node;
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressedOutside_ = !insideContent(e->position());
        // Accepting the press makes this item the mouse grabber, so the matching release comes
        // here too.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        // Press and release must both be outside the content, so a drag that starts in the content
        // and ends on the barrier, or the reverse, does not count as a tap.
        if (pressedOutside_ && !insideContent(e->position()) && contains(e->position())) emit route_->barrierTapped();
        pressedOutside_ = false;
    }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
    void touchEvent(QTouchEvent* e) override { e->accept(); }

private:
    bool insideContent(QPointF p) const {
        QQuickItem* content = route_->content();
        if (!content || !content->isVisible()) return false;
        // Mapping through the items takes in the layer's current offset and scale, so the test
        // also holds during an animation.
        return content->contains(mapToItem(content, p));
    }

    OverlayRoute* route_;
    QColor color_ = Qt::transparent;
    bool pressedOutside_ = false;
};

// ---- OverlayRoute ----

OverlayRoute::OverlayRoute(const std::shared_ptr<Control>& control, const OverlayRouteOptions& options,
                           QQuickItem* parent)
    : QQuickItem(parent), control_(control), controlId_(control ? control->id() : 0), options_(options) {
    // As a focus scope the route remembers its inner focus item, so focusing the route again
    // returns the keys to that item.
    setFlag(ItemIsFocusScope);
    // Created before the layer: siblings with equal z are stacked in creation order, so the
    // content is above the barrier.
    barrier_ = new OverlayBarrier(this);
    barrier_->setColor(options_.barrierColor);
    layer_ = new QQuickItem(this);
    layer_->setTransformOrigin(QQuickItem::Center);
    setProgress(0);
}

OverlayRoute::~OverlayRoute() {
    if (animation_) animation_->stop();
    // The content belongs to its renderer: hand it back.
    if (content_ && content_->parentItem() == layer_) content_->setParentItem(nullptr);
}

void OverlayRoute::rebind(const std::shared_ptr<Control>& control) {
    control_ = control;
    controlId_ = control ? control->id() : 0;
}

void OverlayRoute::setBarrierColor(const QColor& color) {
    options_.barrierColor = color;
    barrier_->setColor(color);
}

void OverlayRoute::setContent(QQuickItem* item) {
    if (content_ == item) return;
    if (content_ && content_->parentItem() == layer_) content_->setParentItem(nullptr);
    content_ = item;
    if (item) {
        item->setParentItem(layer_);
        item->setVisible(true);
        // The content's own focus item (a picker's key handling) takes the route's key focus.
        if (hasActiveFocus()) forceActiveFocus(Qt::PopupFocusReason);
    }
    relayout();
}

void OverlayRoute::relayout() {
    if (onLayout && content_) onLayout(size());
    // Runs after onLayout because the slide distance depends on the content's new y. Progress
    // itself does not change.
    setProgress(progress_);
}

void OverlayRoute::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Both children get their size before relayout(), so the callback places the content in a
    // layer that already has the new size.
    barrier_->setSize(newGeometry.size());
    layer_->setSize(newGeometry.size());
    if (newGeometry.size() != oldGeometry.size()) relayout();
}

void OverlayRoute::setProgress(double p) {
    progress_ = p;
    barrier_->setOpacity(p);
    layer_->setOpacity(options_.transition == OverlayRouteOptions::Transition::Dialog ? p : 1.0);
    if (options_.transition == OverlayRouteOptions::Transition::Dialog) {
        layer_->setScale(0.9 + 0.1 * p);
        layer_->setY(0);
    } else {
        // The layer travels just far enough to put the content's top at the bottom edge. With a
        // height of 800 and the content at y = 500, travel is 300, so p = 0 shifts the layer by
        // 300 and p = 0.5 by 150. Without content the whole height is used.
        const double travel = content_ ? height() - content_->y() : height();
        layer_->setScale(1);
        layer_->setY((1 - p) * travel);
    }
}

void OverlayRoute::animateTo(double target, int ms, std::function<void()> done) {
    if (animation_) animation_->stop();
    delete animation_.data();
    auto* a = new QVariantAnimation(this);
    // Starts from the current progress, so a route closed while still entering turns back from
    // where it is, without a jump.
    a->setStartValue(progress_);
    a->setEndValue(target);
    // A duration of 0 or less becomes 1 ms, as an animation does not accept a negative one.
    a->setDuration(std::max(1, ms));
    a->setEasingCurve(target > progress_ ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toDouble()); });
    connect(a, &QVariantAnimation::finished, this, [this, target, done = std::move(done)] {
        setProgress(target);
        if (done) done();
    });
    animation_ = a;
    a->start();
}

// ---- OverlayRouteStack ----

OverlayRouteStack::OverlayRouteStack(QQuickItem* cover) : QQuickItem(cover), cover_(cover) {
    setZ(kZ);
    followCover();
    connect(cover, &QQuickItem::widthChanged, this, &OverlayRouteStack::followCover);
    connect(cover, &QQuickItem::heightChanged, this, &OverlayRouteStack::followCover);
    updateActive();
}

OverlayRouteStack::~OverlayRouteStack() {
    if (filteredWindow_) filteredWindow_->removeEventFilter(this);
}

// Walks up the logical parents and returns the navigator of the nearest page that has one, so
// routes cover that page's views. Without one, the parent item of the topmost widget is the cover,
// or that widget itself when it has no parent item.
QQuickItem* OverlayRouteStack::coverOf(ControlWidget& widget) {
    ControlWidget* top = &widget;
    for (ControlWidget* w = &widget; w; w = w->logicalParent()) {
        if (auto* page = dynamic_cast<PageControl*>(w->renderer()))
            if (page->navigator()) return page->navigator();
        top = w;
    }
    return top->parentItem() ? top->parentItem() : top;
}

// Each cover gets one stack, found among its child items and created on first use, so later
// callers share the same routes.
OverlayRouteStack* OverlayRouteStack::of(ControlWidget& widget) {
    QQuickItem* cover = coverOf(widget);
    for (QQuickItem* child : cover->childItems())
        if (auto* stack = qobject_cast<OverlayRouteStack*>(child)) return stack;
    return new OverlayRouteStack(cover);
}

void OverlayRouteStack::followCover() {
    if (cover_) setSize(cover_->size());
    // Goes over the child items, not routes_, so routes that are still animating out are resized
    // too.
    for (QQuickItem* child : childItems()) child->setSize(size());
}

void OverlayRouteStack::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // A move to another window, or out of one, has to move the Escape filter along.
    if (change == ItemSceneChange) updateActive();
}

void OverlayRouteStack::updateActive() {
    // Escape reaches the stack through its window, wherever the key focus is.
    QQuickWindow* w = window();
    if (filteredWindow_ != w) {
        if (filteredWindow_) filteredWindow_->removeEventFilter(this);
        filteredWindow_ = w;
        if (w) w->installEventFilter(this);
    }
}

OverlayRoute* OverlayRouteStack::push(const std::shared_ptr<Control>& control, const OverlayRouteOptions& options) {
    auto* route = new OverlayRoute(control, options, this);
    // Sized before the animation starts, as the slide distance is taken from the height.
    route->setSize(size());
    route->setZ(double(routes_.size() + 1));
    routes_.push_back(route);
    connect(route, &OverlayRoute::barrierTapped, this, [this, route] {
        if (route->dismissible()) close(route);
    });
    updateActive();
    route->forceActiveFocus(Qt::PopupFocusReason);
    route->animateTo(1, options.enterMs, {});
    emit routesChanged();
    return route;
}

OverlayRoute* OverlayRouteStack::find(const Control& control) const {
    for (OverlayRoute* r : routes_) {
        const auto c = r->control().lock();
        // While the route's control is alive only the same object matches. Once it has expired,
        // the id is compared instead, so a new control object with the same id still finds its
        // route.
        if (c.get() == &control || (!c && r->controlId() == control.id())) return r;
    }
    return nullptr;
}

bool OverlayRouteStack::close(OverlayRoute* route, const Value& result) {
    const auto it = std::find(routes_.begin(), routes_.end(), route);
    // A route that is already closing is not in routes_, so a second tap on its barrier ends here
    // and does nothing.
    if (!route || it == routes_.end()) return false;
    // Removed before focus moves and callbacks run, so top() is the route below and a nested
    // close() of this route returns false.
    routes_.erase(it);
    route->closing_ = true;
    if (OverlayRoute* t = top()) t->forceActiveFocus(Qt::PopupFocusReason);
    // Handlers of routesChanged and onClosed may delete the route, so it is checked again before
    // the exit animation.
    QPointer<OverlayRoute> guard(route);
    // Moved out of the route so that it runs once, and stays valid if the route is deleted during
    // the call.
    auto onClosed = std::move(route->onClosed);
    route->onClosed = nullptr;
    emit routesChanged();
    if (onClosed) onClosed(result);
    if (guard)
        guard->animateTo(0, guard->options_.exitMs, [guard] {
            // Called from the route's own animation, so deletion waits for the event loop.
            if (guard) guard->deleteLater();
        });
    return true;
}

bool OverlayRouteStack::dismissTop() {
    OverlayRoute* t = top();
    return t && t->dismissible() && close(t);
}

bool OverlayRouteStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filteredWindow_ && event->type() == QEvent::KeyPress && !routes_.empty()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are passed on, so holding Escape closes one route and not the whole stack.
        // A hidden stack lets the key through as well.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && isVisible()) {
            dismissTop();
            // The key is consumed even when the top route is not dismissible, so Escape does not
            // act on what lies below it.
            return true;
        }
    }
    return false;
}

}  // namespace korvel
