/*
 * Shows controls as pages that scroll one after the other, and keeps the current page in step with
 * the Python side. A frame holds a swipe area, which holds a scroll box, which holds a lazy list
 * whose item extent is the page size. A page chosen by property waits in pending_ until a layout
 * has given the pages their size, and is then scrolled to. Swipes, animations and method calls
 * move the scroll box, and its signals update the selected page, snap to a page and answer waiting
 * calls.
 */
#include "controls/list/page_view_control.h"

#include <cmath>

#include "controls/list/lazy_frame.h"
#include "controls/list/lazy_list_box.h"
#include "controls/list/swipe_box.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/scroll_box.h"
#include "rendering/render_context.h"
#include "values/animation.h"
#include "values/enums.h"
#include "values/getters.h"
#include "values/numbers.h"

namespace korvel {

namespace {
// Used for settling after a swipe or scroll; the animation duration from the properties applies to
// method calls only.
constexpr int kSnapMs = 250;
constexpr double kFlingVelocity = 300;  // pixels per second
}  // namespace

// Sizes the pages from the viewport before the pages are laid out, and shows the error where the page
// view has no bounded room.
class PageFrame : public BoundedAxisBox {
public:
    PageFrame(QQmlEngine* engine, PageViewControl& owner) : BoundedAxisBox(engine), owner_(owner) {}
    double fraction = 1;
    bool padEnds = true;
    // The room along the axis in the last layout pass. It is 0 before the first pass and when the
    // room is unbounded, which makes the page extent 0 and stops the handlers that divide by it.
    double viewport = 0;

protected:
    // The page size must reach the body before the base class lays out the content. With a width
    // of 400 and a fraction of 0.8, a page is 320 wide and the padding on either side is 40, which
    // lets the first and last page stand in the middle.
    QSizeF performLayout(const LayoutConstraints& c) override {
        LazyListBox* body = owner_.body_;
        const bool horizontal = body->axis() == Axis::Horizontal;
        const double v = horizontal ? c.maxWidth : c.maxHeight;
        viewport = std::isfinite(v) ? v : 0;
        const double page = viewport * fraction;
        const double pad = padEnds && fraction < 1 ? (viewport - page) / 2 : 0;
        body->setItemExtent(page);
        body->setPadding(horizontal ? QMarginsF(pad, 0, pad, 0) : QMarginsF(0, pad, 0, pad));
        body->setViewport(std::isfinite(v) ? v : kUnbounded);
        return BoundedAxisBox::performLayout(c);
    }
    // The scroll range is known only now, so this is the moment to apply a waiting page.
    void didLayout(QSizeF) override { owner_.laidOut(); }

private:
    PageViewControl& owner_;
};

// The handler is set before the first update() has created the scroll box, so onMethod() has to
// cope with a null one.
PageViewControl::PageViewControl(ControlWidget& host) : ControlRenderer(host) {
    handleMethods(
        [this](const std::string& name, const Value& args, MethodReply reply) { onMethod(name, args, reply); });
}

BoundedAxisBox* PageViewControl::frame() const { return frame_; }

PageViewControl::~PageViewControl() {
    // Cut first, so that a signal from the box cannot reach this object while its members are
    // being destroyed.
    if (box_) box_->disconnect(this);
}

void PageViewControl::registerRenderer() { KorvelCoreExtension::registerRenderer<PageViewControl>("PageViewControl"); }

// Counts the visible pages only, so page numbers skip hidden controls. Needs the body that the
// first update() creates.
int PageViewControl::pageCount() const { return int(body_->items().size()); }

double PageViewControl::pageExtent() const { return frame_->viewport * frame_->fraction; }

// The offset that centres a page. With padded ends the padding already does this. Without it, a
// viewport of 400 and a page extent of 200 put page 2 at 400 - (400 - 200) / 2 = 300. The clamp
// keeps the first and last pages at the ends of the scroll range.
double PageViewControl::offsetFor(int page) const {
    const double pe = pageExtent();
    double offset = double(page) * pe;
    if (!frame_->padEnds && frame_->fraction < 1) offset -= (frame_->viewport - pe) / 2;
    return std::clamp(offset, 0.0, box_ ? box_->maxOffset() : 0.0);
}

void PageViewControl::update() {
    const Control& c = control();
    if (!frame_) {
        frame_ = new PageFrame(context().engine(), *this);
        body_ = new LazyListBox(host());
        swipe_ = new SwipeBox();
        box_ = new ScrollBox(Axis::Horizontal, swipe_);
        swipe_->setLayoutChildren({box_});
        body_->setParentItem(box_);
        box_->setLayoutChildren({body_});
        frame_->setContent(swipe_);
        // The pages follow the pointer; in a reversed view the offset grows the other way.
        swipe_->onMove = [this](double delta) {
            box_->setOffset(box_->offset() + (box_->reversed() ? delta : -delta));
        };
        swipe_->onEnd = [this](double velocity) { settleSwipe(box_->reversed() ? -velocity : velocity); };
        setRoot(frame_);
        // Connected only where the boxes are created; doing it on each update would make every
        // handler run several times.
        connect(box_, &ScrollBox::offsetChanged, this, [this] { onOffsetChanged(); });
        connect(box_, &ScrollBox::activityEnded, this, [this] { onSettled(); });
    }
    const bool horizontal = c.getBool("horizontal", true);
    const Axis axis = horizontal ? Axis::Horizontal : Axis::Vertical;
    body_->setAxis(axis);
    box_->setAxis(axis);
    swipe_->setAxis(axis);
    body_->setReversed(c.getBool("reverse"));
    box_->setReversed(body_->reversed());
    const QString dimension = horizontal ? QStringLiteral("height") : QStringLiteral("width");
    frame_->setRequirement(horizontal ? Axis::Vertical : Axis::Horizontal,
                           QStringLiteral("Error displaying PageView: %1 is unbounded.").arg(dimension),
                           QStringLiteral("Set a fixed %1, a non-zero expand, or place it inside a control with "
                                          "bounded %1.")
                               .arg(dimension));
    frame_->setChecking(!hasExpand(c));
    box_->setClip(parseEnum<ClipBehavior>(c.property("clip_behavior"), ClipBehavior::HardEdge) != ClipBehavior::None);

    double fraction = parseDouble(c.property("viewport_fraction"), 1.0);
    // The negated test also catches NaN, which would otherwise spread into every page size.
    if (!(std::isfinite(fraction) && fraction > 0)) fraction = 1;
    // The frame turns the fraction into a page size during layout, so a new value has no effect
    // until the next pass.
    if (fraction != frame_->fraction) frame_->fraction = fraction, frame_->markNeedsLayout();
    const bool padEnds = c.getBool("pad_ends", true);
    if (padEnds != frame_->padEnds) frame_->padEnds = padEnds, frame_->markNeedsLayout();
    snap_ = c.getBool("snap", true);
    durationMs_ = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                          getDuration(c, "animation_duration", Micros(1000000)).value_or(Micros(1000000)))
                          .count());
    curve_ = parseCurve(c.property("animation_curve"), QEasingCurve(QEasingCurve::Linear)).value_or(QEasingCurve());
    // Neighbouring pages are built in advance only with implicit scrolling.
    body_->setCacheExtent(c.getBool("implicit_scrolling") ? frame_->viewport : 0);
    body_->items().reset(c.property("controls"), c.mayHaveHiddenChildren());
    body_->itemsChanged();

    const std::int64_t index = parseInt(c.property("selected_index"), std::int64_t(0));
    const bool keepPage = c.getBool("keep_page", true);
    // A new fraction or keep_page applies the selected index again even if it is the same, as the
    // old offset no longer belongs to that page.
    const bool remade = lastKeepPage_ != keepPage || lastFraction_ != fraction;
    if (remade || lastIndex_ != index) {
        // A page chosen by the Python side: shown at once, not reported back.
        current_ = int(std::max<std::int64_t>(0, index));
        // The offset cannot be computed yet, because page size and scroll range may change in the
        // coming layout.
        pending_ = current_;
        frame_->markNeedsLayout();
    }
    lastIndex_ = index;
    lastKeepPage_ = keepPage;
    lastFraction_ = fraction;
}

void PageViewControl::laidOut() {
    // A negative minimum width marks a scroll box that has not been laid out; the page then stays
    // pending for a later pass.
    if (!pending_ || box_->constraints().minWidth < 0) return;
    const int page = *pending_;
    // Cleared before the offset moves, since onOffsetChanged() ignores every change while a page
    // is pending. From then on, current_ already holding this page is what tells it that nothing
    // changed.
    pending_.reset();
    const double target = offsetFor(page);
    // The index is the Python side's own: the page change it makes is not reported back.
    if (box_->offset() != target) box_->setOffset(target);
}

// The page changes halfway: with an extent of 400, offset 590 is still page 1 and offset 610 is
// page 2. While a page is pending the offset belongs to the old layout and says nothing about the
// current page.
void PageViewControl::onOffsetChanged() {
    const double pe = pageExtent();
    if (pe <= 0 || pending_) return;
    const int page = std::clamp(int(std::lround(box_->offset() / pe)), 0, std::max(0, pageCount() - 1));
    if (page == current_) return;
    current_ = page;
    // Remembered as if the Python side had sent it, so an update that carries this same index does
    // not count as a new choice and scroll again.
    lastIndex_ = page;
    control().updateProperties(Map{{"selected_index", Value(std::int64_t(page))}}, true, false);
    control().triggerEvent("change", Value(std::int64_t(page)));
}

void PageViewControl::onSettled() {
    if (!box_->isAnimating()) {
        // The replies are moved out first, so a new call made while they are being resolved can
        // add to waiting_ without disturbing this loop. If one animation replaced another, the
        // replies of both are answered together.
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& reply : waiting) reply.resolve(Value());
    }
    // Asked again because resolving a reply may have started a new animation, which a snap would
    // cut short.
    if (!snap_ || box_->isAnimating() || pageExtent() <= 0) return;
    const int page = std::clamp(int(std::lround(box_->offset() / pageExtent())), 0, std::max(0, pageCount() - 1));
    const double target = offsetFor(page);
    // The snap ends in another call of this method. The tolerance of half a pixel lets that call
    // stop instead of starting one more animation.
    if (std::abs(target - box_->offset()) > 0.5) box_->animateTo(target, kSnapMs, QEasingCurve(QEasingCurve::OutCubic));
}

// Negative velocity means towards higher pages. Released at 2.3 pages, a fling forward goes to 3,
// a fling back to 2, and a slow release to 2. The 0.01 absorbs small offsets: at 2.005 a forward
// fling counts as starting from page 2 exactly, and ceil(1.995) keeps it there.
void PageViewControl::settleSwipe(double velocity) {
    const double pe = pageExtent();
    if (pe <= 0) return;
    const double at = box_->offset() / pe;
    // A fling goes on to the next page in its direction; a slow release settles on the nearest one.
    int page = int(std::lround(at));
    if (velocity < -kFlingVelocity) page = int(std::ceil(at - 0.01));
    if (velocity > kFlingVelocity) page = int(std::floor(at + 0.01));
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // Without snapping the view stays where the pointer left it.
    if (snap_) box_->animateTo(offsetFor(page), kSnapMs, QEasingCurve(QEasingCurve::OutCubic));
}

// Page numbers out of range go to the nearest valid page. A move without a duration or a distance
// is answered at once; an animated one is answered by onSettled().
void PageViewControl::moveTo(int page, std::optional<int> durationMs, const QEasingCurve& curve, MethodReply reply) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    const double target = offsetFor(page);
    if (!durationMs || *durationMs <= 0 || target == box_->offset()) {
        box_->jumpTo(target);
        reply.resolve(Value());
        return;
    }
    waiting_.push_back(std::move(reply));
    box_->animateTo(target, *durationMs, curve);
}

void PageViewControl::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    auto duration = [&]() -> int {
        const auto d = parseDuration(args["duration"]);
        return d ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count()) : durationMs_;
    };
    auto curve = [&] { return parseCurve(args["curve"], curve_).value_or(curve_); };
    // Before the first layout there are no page sizes to move by, so the known methods succeed
    // without moving. An unknown name falls through to the rejection at the end, which does not
    // touch the box.
    if (!box_ || box_->constraints().minWidth < 0) {
        if (name == "go_to_page" || name == "jump_to_page" || name == "jump_to" || name == "next_page" ||
            name == "previous_page") {
            reply.resolve(Value());
            return;
        }
    }
    if (name == "go_to_page") {
        // A missing or non-integer index is answered without a move, not treated as an error.
        if (!args["index"].isInt()) return reply.resolve(Value());
        moveTo(int(args["index"].asInt()), duration(), curve(), reply);
    } else if (name == "jump_to_page") {
        if (!args["index"].isInt()) return reply.resolve(Value());
        moveTo(int(args["index"].asInt()), std::nullopt, curve_, reply);
    } else if (name == "jump_to") {
        // The value is a scroll offset along the axis, not a page number.
        const auto value = parseDouble(args["value"]);
        if (value) box_->jumpTo(*value);
        reply.resolve(Value());
    } else if (name == "next_page") {
        // Counted from current_, which changes only once the offset passes the halfway point, so a
        // second call before that aims at the same page. On the last page, moveTo() clamps the
        // target to that page.
        moveTo(current_ + 1, duration(), curve(), reply);
    } else if (name == "previous_page") {
        moveTo(current_ - 1, duration(), curve(), reply);
    } else {
        reply.reject("Unknown PageView method: " + name);
    }
}

}  // namespace korvel
