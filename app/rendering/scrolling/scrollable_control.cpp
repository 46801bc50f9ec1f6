/*
 * Wraps a control's content so that it can scroll, reports the scrolling as events and answers
 * "scroll_to". The outer item is a frame that stays the same, while rebuild inserts or removes a
 * scroll box and scrollbar between it and the content. update reads the properties and decides
 * when to rebuild. Signals of the box pass through notify, which thins them and triggers "scroll".
 * Methods run through handleMethod and scrollTo, which move this control's box or, for a key, the
 * scroll views around the keyed widget.
 */
#include "rendering/scrolling/scrollable_control.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "rendering/scrolling/scrollbar_item.h"
#include "session/control_key.h"
#include "values/animation.h"
#include "values/numbers.h"

namespace korvel {

// Holds the content, or the scroll view around it, and lays the scrollbar over the view.
class ScrollFrame : public LayoutItem {
public:
    // Null while nothing scrolls. The bar is not a layout child, so the frame places it itself,
    // over the area the child took.
    ScrollbarItem* bar = nullptr;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        if (layoutChildren().empty()) return c.smallest();
        LayoutItem* child = layoutChildren().front();
        const QSizeF s = child->layout(c);
        child->setPosition({0, 0});
        if (bar) bar->place({{0, 0}, s});
        return s;
    }
};

namespace {
const QEasingCurve& easeCurve() {
    static const QEasingCurve c = curveByName("ease").value_or(QEasingCurve(QEasingCurve::InOutQuad));
    return c;
}
}  // namespace

ScrollableControl::ScrollableControl(ControlWidget& host, LayoutItem* content, Axis axis, bool registerMethods)
    : host_(host), content_(content), axis_(axis), registerMethods_(registerMethods) {
    frame_ = new ScrollFrame();
    content_->setParentItem(frame_);
    frame_->setLayoutChildren({content_});
    // The handler captures this object, so the destructor has to remove it again. Unknown names
    // are resolved with an empty value so that the caller still gets an answer.
    if (registerMethods_)
        host_.methods().setHandler([this](const std::string& name, const Value& args, MethodReply reply) {
            if (!handleMethod(name, args, reply)) reply.resolve(Value());
        });
}

ScrollableControl::~ScrollableControl() {
    if (registerMethods_) host_.methods().setHandler({});
}

LayoutItem* ScrollableControl::item() const { return frame_; }

void ScrollableControl::setAxis(Axis axis) {
    if (axis == axis_) return;
    axis_ = axis;
    if (box_) box_->setAxis(axis);
    if (bar_) frame_->markNeedsLayout();
}

void ScrollableControl::update() {
    const Control& c = *host_.control();
    const ScrollMode mode = parseEnum<ScrollMode>(c.property("scroll"), ScrollMode::None);
    // The second test compares whether a box is needed with whether one exists, which catches a
    // change of scrollsItself_ while the mode stays the same.
    if (mode != mode_ || (mode != ScrollMode::None || scrollsItself_) != bool(box_)) {
        mode_ = mode;
        rebuild();
    }
    if (bar_) {
        // The mode can be None here only when the control scrolls by itself; the bar then behaves
        // as with Auto.
        bar_->setVisibility(mode_ == ScrollMode::Auto || mode_ == ScrollMode::None
                                ? ScrollbarItem::Visibility::WhileScrolling
                            : mode_ == ScrollMode::Hidden ? ScrollbarItem::Visibility::Never
                                                          : ScrollbarItem::Visibility::Always);
    }
    onScroll_ = c.getBool("on_scroll");
    notifications_.setInterval(parseInt(c.property("scroll_interval"), std::int64_t(10)));

    if (box_ && c.getBool("auto_scroll")) {
        // After this update has been laid out; the move follows the end while the content grows.
        QPointer<ScrollBox> box = box_;
        // The box is both the timer's context and a guarded pointer, so nothing runs if a rebuild
        // deletes it first.
        QTimer::singleShot(0, box, [box] {
            if (box) box->animateToEnd(1000, easeCurve());
        });
    }
}

void ScrollableControl::rebuild() {
    if (mode_ == ScrollMode::None && !scrollsItself_) {
        if (!box_) return;
        // The content moves back to the frame before the box is deleted, and the frame forgets the
        // bar before that is deleted, so no layout reaches a deleted item.
        box_->uncull();
        content_->setParentItem(frame_);
        frame_->setLayoutChildren({content_});
        frame_->bar = nullptr;
        delete bar_;
        delete box_;
        return;
    }
    // A change between two scrolling modes keeps the box and with it the scroll offset.
    if (box_) return;
    box_ = new ScrollBox(axis_, frame_);
    frame_->setLayoutChildren({box_});
    content_->setParentItem(box_);
    box_->setLayoutChildren({content_});
    // A child of the frame beside the box, so the bar does not move with the content.
    bar_ = new ScrollbarItem(box_, frame_);
    frame_->bar = bar_;
    lastOffset_ = 0;
    connectBox();
}

// The connections belong to the box and vanish with it, so this runs once for each new box.
void ScrollableControl::connectBox() {
    ScrollBox* box = box_;
    connect(box, &ScrollBox::activityStarted, this, [this] { notify("start"); });
    connect(box, &ScrollBox::activityEnded, this, [this] { notify("end"); });
    connect(box, &ScrollBox::offsetChanged, this, [this](double offset) {
        const double delta = offset - lastOffset_;
        // Updated even when notify drops the event, so the delta is the last step, not the
        // distance since the last sent event: for offsets 10 (sent), 25 (dropped) and 45 (sent),
        // the last delta is 20.
        lastOffset_ = offset;
        Map m;
        m.set(Value("scroll_delta"), Value(delta));
        notify("update", std::move(m));
    });
    connect(box, &ScrollBox::userDirectionChanged, this, [this](ScrollBox::Direction d) {
        Map m;
        m.set(Value("direction"), Value(d == ScrollBox::Direction::Forward   ? "forward"
                                        : d == ScrollBox::Direction::Reverse ? "reverse"
                                                                             : "idle"));
        notify("user", std::move(m));
    });
    connect(box, &ScrollBox::overscrolled, this, [this](double distance, double velocity) {
        Map m;
        m.set(Value("overscroll"), Value(distance));
        m.set(Value("velocity"), Value(velocity));
        notify("overscroll", std::move(m));
    });
}

void ScrollableControl::notify(const char* kind, Map extra) {
    // admit comes last because it records the time; an event stopped by the earlier tests must not
    // use up the interval.
    if (!onScroll_ || !box_ || !notifications_.admit(kind)) return;
    Map m;
    m.set(Value("pixels"), Value(box_->offset()));
    m.set(Value("min_scroll_extent"), Value(0.0));
    m.set(Value("max_scroll_extent"), Value(box_->maxOffset()));
    m.set(Value("viewport_dimension"), Value(box_->viewportExtent()));
    m.set(Value("event_type"), Value(kind));
    for (auto& [k, v] : extra) m.set(k, v);
    host_.control()->triggerEvent("scroll", Value(std::move(m)));
}

// True means that the call was "scroll_to" and has been answered, even if by a rejection.
// Exceptions become rejections here so that they do not leave the handler.
bool ScrollableControl::handleMethod(const std::string& name, const Value& args, const MethodReply& reply) {
    if (name != "scroll_to") return false;
    try {
        scrollTo(args, reply);
    } catch (const std::exception& e) {
        reply.reject(e.what());
    }
    return true;
}

void ScrollableControl::scrollTo(const Value& args, const MethodReply& reply) {
    const auto durationUs = parseDuration(args["duration"]);
    // Rounded down to whole milliseconds; anything below one, or no duration, makes the move a
    // jump.
    const int ms = durationUs ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*durationUs).count()) : 0;
    const QEasingCurve curve = parseCurve(args["curve"], easeCurve()).value();
    auto move = [&](ScrollBox& box, double target) {
        if (ms > 0)
            box.animateTo(target, ms, curve);
        else
            box.jumpTo(target);
    };

    // A keyed control is found wherever it was built, also inside a scrollable nested in this control
    // through parents that do not scroll, and even when this control does not scroll itself.
    if (!args["scroll_key"].isNil()) {
        const auto key = parseKey(args["scroll_key"]);
        // An unknown key is no error: the call goes on with "offset" or "delta".
        if (ControlWidget* w = key ? host_.context().scrollKeyWidget(key->toString()) : nullptr) {
            // A widget that is not in a window is left where it is, and the call still succeeds.
            if (w->window()) bringIntoView(*w, move);
            reply.resolve(Value());
            return;
        }
    }
    if (!box_ || box_->constraints().minWidth < 0) {
        reply.reject("The control has no scroll position: it does not scroll or is not laid out yet.");
        return;
    }
    if (auto offset = parseDouble(args["offset"])) {
        // Negative offsets count from the end, with -1 as the end itself: for a maximum of 500, -1
        // gives 500 and -11 gives 490. "offset" takes precedence over "delta".
        move(*box_, *offset >= 0 ? *offset : box_->maxOffset() + *offset + 1);
    } else if (auto delta = parseDouble(args["delta"])) {
        move(*box_, box_->offset() + *delta);
    }
    // The reply goes out once the move has been started, without waiting for an animation to
    // finish. With neither value given it succeeds without a move.
    reply.resolve(Value());
}

void ScrollableControl::bringIntoView(ControlWidget& w, const std::function<void(ScrollBox&, double)>& move) {
    // Its start at the start of each enclosing scroll view, the nearest first. A view's move shifts what
    // it holds, which the enclosing views' targets take into account.
    QPointF shift;
    // Walks up to the root, so scroll views outside this control move as well.
    for (QQuickItem* p = w.parentItem(); p; p = p->parentItem()) {
        auto* box = qobject_cast<ScrollBox*>(p);
        if (!box || box->layoutChildren().empty()) continue;
        const QPointF at = w.mapToItem(box->layoutChildren().front(), QPointF(0, 0)) + shift;
        const bool vertical = box->axis() == Axis::Vertical;
        // Clamped to the scroll range, so a widget near the end may stop short of the view's
        // start.
        const double visual = std::clamp(vertical ? at.y() : at.x(), 0.0, std::max(0.0, box->maxOffset()));
        const double by = visual - box->visualOffset();
        const double target = box->offsetForVisual(visual);
        // Say the widget is at 300 in an inner view that can scroll only 200, and at 700 in the
        // outer content. The inner move of 200 brings it to 500, which is the position the outer
        // view has to aim for.
        shift -= vertical ? QPointF(0, by) : QPointF(by, 0);
        move(*box, target);
    }
}

}  // namespace korvel
