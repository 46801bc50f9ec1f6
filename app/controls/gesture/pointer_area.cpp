/*
 * Turns the pointer events of one item into samples and passes them to a recognizer, to the hook
 * callbacks and to the competition that settles who holds a press. A press comes in through
 * mousePressEvent, or is seen earlier by childMouseEventFilter on its way to a child; the
 * competition then feeds the recognizer through the competitor methods. Once the region holds the
 * press, its own mouse handlers feed the recognizer instead. pressed_ belongs to the hooks alone
 * and is cleared before onReleased or onCanceled runs. What Qt delivers here is set by
 * refreshInput(), so that must follow a change in what the recognizer or the hooks want.
 */
#include "controls/gesture/pointer_area.h"

#include <QCursor>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace korvel {

namespace {

// A wheel notch (120 eighths of a degree) scrolls 53 logical pixels.
constexpr double kPixelsPerNotch = 53.0;

}  // namespace

// The region is passed twice: as the item, which becomes the QObject parent and so deletes the
// competition, and as the competitor it calls back.
PointerArea::PointerArea(QQuickItem* parent) : LayoutItem(parent), competition_(new PointerCompetition(*this, *this)) {}

PointerArea::~PointerArea() = default;

void PointerArea::setRecognizer(GestureRecognizer* recognizer) {
    recognizer_ = recognizer;
    refreshInput();
}

void PointerArea::setHookInput(bool presses, bool hover) {
    hookPresses_ = presses;
    hookHover_ = hover;
    refreshInput();
}

// Mouse buttons are accepted for the hooks or the recognizer, but the competition is enabled for
// the recognizer alone, so a region with only hooks never watches its children's presses.
void PointerArea::refreshInput() {
    GestureRecognizer* r = recognizer_;
    const bool buttons = hookPresses_ || (r && r->wantsButtons());
    setAcceptedMouseButtons(buttons ? (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton) : Qt::NoButton);
    setAcceptHoverEvents(hookHover_ || (r && r->wantsHover()));
    setAcceptTouchEvents(r && r->wantsTouch());
    competition_->setEnabled(r && r->wantsButtons());
    // A hook press that is cut off here ends with onCanceled. The flag is cleared first, so a
    // callback that calls back into the region, or a late release, can't report the end a second
    // time.
    if (!buttons && pressed_) {
        pressed_ = false;
        if (onCanceled) onCanceled();
    }
}

void PointerArea::setTranslucent(bool translucent) { competition_->setTranslucent(translucent); }

void PointerArea::setCursorShape(std::optional<int> shape) {
    if (shape == cursorShape_) return;
    cursorShape_ = shape;
    if (shape)
        setCursor(QCursor(Qt::CursorShape(*shape)));
    else
        unsetCursor();
}

QSizeF PointerArea::performLayout(const LayoutConstraints& c) {
    if (layoutChildren().empty()) return c.smallest();
    LayoutItem* child = layoutChildren().front();
    const QSizeF s = child->layout(c);
    child->setPosition({0, 0});
    return s;
}

// Events handed to the region's own handlers already carry its local position, so no mapping is
// needed here.
PointerSample PointerArea::sample(const QSinglePointEvent& e) const {
    return sampleOf(e, e.position(), e.scenePosition());
}

// Three outcomes are possible: a watched press becomes the region's, a press nobody here wants is
// ignored, or a fresh press goes to the hook, the recognizer or both. The hook reacts to the left
// button only, whereas the recognizer decides for itself through acceptsPress().
void PointerArea::mousePressEvent(QMouseEvent* event) {
    const PointerSample s = sample(*event);
    const bool hook = hookPresses_ && s.button == Qt::LeftButton;
    auto pressHook = [&] {
        if (hook && !pressed_) {
            pressed_ = true;
            if (onPressed) onPressed(s);
        }
    };
    if (competition_->takePress()) {
        // A press the children let through: the recognizer has seen it already.
        event->accept();
        pressHook();
        return;
    }
    const bool tracking = recognizer_ && recognizer_->tracking();
    const bool take = recognizer_ && (tracking || recognizer_->acceptsPress(s));
    // While a hook press runs, pressed_ keeps other buttons here too: with left held, a right
    // press that the recognizer declines is still accepted.
    if (!hook && !take && !pressed_) {
        event->ignore();
        return;
    }
    event->accept();
    pressHook();
    if (!take) return;
    // A running press is already registered with the competition, so a joining button goes
    // straight to the recognizer and skips ownPress().
    if (tracking)
        recognizer_->press(s);  // another button joins the running press
    else if (!competition_->ownPress(event, s))
        event->ignore();  // translucent: the items behind get the press too
}

void PointerArea::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (recognizer_) recognizer_->move(sample(*event));
}

void PointerArea::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const PointerSample s = sample(*event);
    if (recognizer_) recognizer_->release(s);
    if (pressed_ && s.button == Qt::LeftButton) {
        pressed_ = false;
        if (onReleased) onReleased(s);
    }
    // The competition ends only with the last button: if left goes up while right is still down,
    // buttons() holds right and the region keeps the press.
    if (event->buttons() == Qt::NoButton) competition_->ended();
}

void PointerArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double taps are recognised from the presses themselves; a watched press stays with its holder.
    event->setAccepted(!competition_->watching());
}

// The pointer was taken away, so no release will follow; the recognizer and the hook are cancelled
// instead. ended() does nothing while a press is merely watched.
void PointerArea::mouseUngrabEvent() {
    competition_->ended();
    if (recognizer_) recognizer_->cancel();
    if (pressed_) {
        pressed_ = false;
        if (onCanceled) onCanceled();
    }
}

void PointerArea::hoverEnterEvent(QHoverEvent* event) {
    // Hover events may be on for the recognizer's sake alone, hence the extra test of hookHover_.
    if (onHovered && hookHover_) onHovered(true);
    if (recognizer_) recognizer_->hoverEnter(sample(*event));
    event->ignore();
}

void PointerArea::hoverMoveEvent(QHoverEvent* event) {
    if (recognizer_) recognizer_->hoverMove(sample(*event));
    event->ignore();
}

void PointerArea::hoverLeaveEvent(QHoverEvent* event) {
    if (onHovered && hookHover_) onHovered(false);
    if (recognizer_) recognizer_->hoverLeave(sample(*event));
    event->ignore();
}

void PointerArea::wheelEvent(QWheelEvent* event) {
    if (!recognizer_) {
        event->ignore();
        return;
    }
    QPointF delta;
    // Pixel deltas are used as they come when the device gives them; otherwise notches are
    // converted. The sign is flipped, so an angle delta of -240 gives +106 pixels and one of 120
    // gives -53.
    if (!event->pixelDelta().isNull())
        delta = -QPointF(event->pixelDelta());
    else
        delta = -QPointF(event->angleDelta()) / 120.0 * kPixelsPerNotch;
    const bool trackpad =
        event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad;
    const bool scaled = recognizer_->wheel(sample(*event), delta, trackpad, event->phase());
    // A scroll signal is only reported: enclosing scrollables still scroll.
    event->setAccepted(scaled);
}

void PointerArea::touchEvent(QTouchEvent* event) {
    if (!recognizer_ || !recognizer_->wantsTouch()) {
        event->ignore();
        return;
    }
    // One event can carry several points in different states, for example one finger landing while
    // another moves, so each is checked and moved or resting points are passed over.
    for (const QEventPoint& p : event->points()) {
        if (p.state() == QEventPoint::Pressed) recognizer_->touchDown();
        if (p.state() == QEventPoint::Released) recognizer_->touchUp();
    }
    if (event->type() == QEvent::TouchCancel) recognizer_->touchUp();
    event->accept();
}

bool PointerArea::childMouseEventFilter(QQuickItem* child, QEvent* event) {
    return competition_->filterChild(child, event);
}

bool PointerArea::competesFor(const PointerSample& s) const { return recognizer_ && recognizer_->acceptsPress(s); }

void PointerArea::competitorPress(const PointerSample& s) {
    if (recognizer_) recognizer_->press(s);
}

// The move is fed first and dragging() asked afterwards, so the very move that starts the drag is
// the one that claims the pointer.
bool PointerArea::competitorMove(const PointerSample& s) {
    if (!recognizer_) return false;
    recognizer_->move(s);
    return recognizer_->dragging();
}

void PointerArea::competitorRelease(const PointerSample& s) {
    if (recognizer_) recognizer_->release(s);
}

void PointerArea::competitorYield() {
    if (recognizer_) recognizer_->yieldPress();
}

void PointerArea::competitorCancel() {
    if (recognizer_) recognizer_->cancel();
}

// Only asks and feeds nothing, because the competition may put the same move to several regions
// before one of them gets it.
bool PointerArea::competitorWouldClaim(const PointerSample& s) const {
    return recognizer_ && recognizer_->wouldClaim(s);
}

bool PointerArea::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture && recognizer_) {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        recognizer_->nativeGesture(g->gestureType(), g->value(), g->fingerCount(), sample(*g));
        event->accept();
        return true;
    }
    return LayoutItem::event(event);
}

}  // namespace korvel
