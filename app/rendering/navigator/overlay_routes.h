// The page's one stack of overlay routes: dialogs, bottom sheets, pickers and menus shown above the
// views. It lives in the page's navigator (found through the control tree, never through parentItem(), as
// Qt moves popups around) and covers it; a page without a navigator (tests, a bare control tree) gets a
// stack over its top widget.
//
// A route stands for one control and holds only a weak reference to it. Its content is an item owned by
// the control's renderer (the route never deletes it); the route lays it out through onLayout and puts a
// barrier (dim color, pointer catcher) under it. Routes are closed BY IDENTITY: close(route) closes that
// route wherever it stands in the stack, and a route already gone is simply not found; nothing ever pops
// "whatever is on top" on behalf of a control.
//
//   OverlayRouteStack* stack = OverlayRouteStack::of(host());
//   OverlayRoute* route = stack->push(controlPtr(), {.dismissible = !modal, .barrierColor = dim});
//   route->setContent(box);                     // the renderer's item
//   route->onLayout = [box](QSizeF area) { ... place box ... };
//   route->onClosed = [weak](const Value& result) { ... write `open` false, send "dismiss" ... };
//   ...
//   stack->close(route);                        // or stack->close(stack->find(control))
//
// onClosed runs exactly once, when the route leaves the stack for any reason: close() with a result, a
// tap on the barrier of a dismissible route (nil result), Escape (the top route, when it is dismissible),
// or the renderer's own close. The route then animates out and deletes itself; its content is handed
// back to no parent (the renderer deletes or reuses it). While routes are open the stack takes key focus
// into the top route and catches pointer input outside the routes' content.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/value.h"

class QVariantAnimation;

namespace korvel {

class Control;
class ControlWidget;
class OverlayBarrier;

struct OverlayRouteOptions {
    // A tap on the barrier and Escape close the route.
    bool dismissible = true;
    QColor barrierColor = Qt::transparent;
    // How the content enters and leaves: fade and grow (dialogs) or slide up from the bottom (sheets).
    enum class Transition { Dialog, Sheet } transition = Transition::Dialog;
    int enterMs = 150;
    int exitMs = 100;
};

class OverlayRoute : public QQuickItem {
    Q_OBJECT
public:
    OverlayRoute(const std::shared_ptr<Control>& control, const OverlayRouteOptions& options, QQuickItem* parent);
    ~OverlayRoute() override;

    const std::weak_ptr<Control>& control() const { return control_; }
    std::int64_t controlId() const { return controlId_; }
    // The route now stands for this control object (the same control received again as a new object).
    void rebind(const std::shared_ptr<Control>& control);
    bool closing() const { return closing_; }
    bool dismissible() const { return options_.dismissible; }
    void setDismissible(bool dismissible) { options_.dismissible = dismissible; }
    void setBarrierColor(const QColor& color);
    QColor barrierColor() const { return options_.barrierColor; }

    // The renderer's item shown by this route (not owned).
    void setContent(QQuickItem* item);
    QQuickItem* content() const { return content_; }
    // 0 while entering from nothing, 1 when fully shown.
    double progress() const { return progress_; }

    // Places the content in the route's area (called when the area changes and after setContent).
    std::function<void(QSizeF area)> onLayout;
    // Runs once when the route leaves the stack (result: what closed it; nil for a dismissal).
    std::function<void(const Value& result)> onClosed;

    // Runs the layout again (the content changed size).
    void relayout();

signals:
    void barrierTapped();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    friend class OverlayRouteStack;
    void animateTo(double target, int ms, std::function<void()> done);
    void setProgress(double p);

    std::weak_ptr<Control> control_;
    std::int64_t controlId_ = 0;
    OverlayRouteOptions options_;
    OverlayBarrier* barrier_;
    QQuickItem* layer_;
    QPointer<QQuickItem> content_;
    QPointer<QVariantAnimation> animation_;
    double progress_ = 0;
    bool closing_ = false;
};

class OverlayRouteStack : public QQuickItem {
    Q_OBJECT
public:
    static constexpr double kZ = 1e6;

    explicit OverlayRouteStack(QQuickItem* cover);
    ~OverlayRouteStack() override;

    // The stack of the page that shows this widget (made on first use).
    static OverlayRouteStack* of(ControlWidget& widget);
    // The item the stack of this widget covers: the page's navigator, or the top widget's visual parent.
    static QQuickItem* coverOf(ControlWidget& widget);

    OverlayRoute* push(const std::shared_ptr<Control>& control, const OverlayRouteOptions& options = {});
    // The open route (not closing) of this control, or null. A route whose control object is gone is
    // found by the control's id (the control received again).
    OverlayRoute* find(const Control& control) const;
    // Closes this route (wherever it stands). False when it is not open (already closed or never here).
    bool close(OverlayRoute* route, const Value& result = Value());
    // Closes the top route when it is dismissible (Escape, the back key). False when nothing closed.
    bool dismissTop();

    // Open routes, bottom first (closing ones excluded).
    const std::vector<OverlayRoute*>& routes() const { return routes_; }
    OverlayRoute* top() const { return routes_.empty() ? nullptr : routes_.back(); }

signals:
    void routesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void followCover();
    void updateActive();

    QPointer<QQuickItem> cover_;
    std::vector<OverlayRoute*> routes_;
    QPointer<QObject> filteredWindow_;
};

}  // namespace korvel
