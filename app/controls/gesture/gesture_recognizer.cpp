/*
 * Decides which gesture a stream of pointer samples means. A press opens one sequence in which
 * tap, double tap, long press and drags compete; moves, the release and the timers let one win,
 * and losers that were announced get their cancel event. The first tap of a possible double tap is
 * kept outside the sequence, because it must outlive the release. Right-button drags, hover,
 * wheel, pinch and touch counting run beside it with their own state. The wanted names decide both
 * which candidates exist and which events reach the sink.
 */
#include "controls/gesture/gesture_recognizer.h"

#include <QDateTime>
#include <QLineF>
#include <cmath>

namespace korvel {

namespace {

// Wall-clock time, used only for throttling. Velocity and the double-tap gap are measured with
// elapsed timers.
std::int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Every kind other than a mouse, a stylus or trackpad included, gets the wide touch limit.
double hitSlop(PointerDeviceKind kind) {
    return kind == PointerDeviceKind::Mouse ? 1.0 : GestureRecognizer::kTouchSlop;
}
double panSlop(PointerDeviceKind kind) {
    return kind == PointerDeviceKind::Mouse ? 2.0 : 2 * GestureRecognizer::kTouchSlop;
}

// The result is put in front of event names, so the left button gives an empty prefix. "-" marks a
// button without gestures, and callers must test for it before building a name.
std::string prefixOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return "";
        case Qt::RightButton: return "secondary_";
        case Qt::MiddleButton: return "tertiary_";
        default: return "-";
    }
}

}  // namespace

GestureRecognizer::GestureRecognizer(Sink sink, QObject* parent) : QObject(parent), sink_(std::move(sink)) {
    const std::int64_t created = nowMs();
    // Counting starts at creation, so even the first throttled event of a stream has to wait out
    // its interval from here.
    for (Stream* s : {&pan_, &horizontal_, &vertical_, &hover_, &rightPan_, &scaleStream_}) s->lastSent = created;
    longPressTimer_.setSingleShot(true);
    longPressTimer_.setInterval(kLongPressMs);
    connect(&longPressTimer_, &QTimer::timeout, this, &GestureRecognizer::longPressTimeout);
    doubleTapTimer_.setSingleShot(true);
    doubleTapTimer_.setInterval(kDoubleTapMs);
    connect(&doubleTapTimer_, &QTimer::timeout, this, &GestureRecognizer::doubleTapTimeout);
    multiLongPressTimer_.setSingleShot(true);
    multiLongPressTimer_.setInterval(kMultiLongPressMs);
    connect(&multiLongPressTimer_, &QTimer::timeout, this, [this] { sendIf("multi_long_press"); });
    // Must run before the first sample is recorded, since an elapsed timer that was never started
    // gives no defined time.
    clock_.start();
}

GestureRecognizer::~GestureRecognizer() = default;

// A running sequence is not cancelled. Its later events are checked against the new names, while
// the flags set at the press stay.
void GestureRecognizer::setConfig(Config config) { config_ = std::move(config); }

void GestureRecognizer::send(const std::string& name, const Value& data) {
    // Calling an empty std::function would throw, so without a sink events are dropped.
    if (sink_) sink_(name, data);
}

bool GestureRecognizer::wantsAny(std::initializer_list<std::string_view> names) const {
    for (std::string_view n : names)
        if (wants(n)) return true;
    return false;
}

bool GestureRecognizer::tapPresent(const std::string& p) const {
    if (p.empty()) return wantsAny({"tap", "tap_down", "tap_up", "tap_cancel"});
    if (p == "secondary_")
        return wantsAny({"secondary_tap", "secondary_tap_down", "secondary_tap_up", "secondary_tap_cancel"});
    // The middle button has no plain tap event, only down, up and cancel.
    return wantsAny({"tertiary_tap_down", "tertiary_tap_up", "tertiary_tap_cancel"});
}

// One wanted event of the family is enough to run the long press for that button; sendIf later
// filters the single events.
bool GestureRecognizer::longPressPresent(const std::string& p) const {
    for (const char* n : {"long_press_down", "long_press_cancel", "long_press", "long_press_start",
                          "long_press_move_update", "long_press_up", "long_press_end"})
        if (wants(p + n)) return true;
    return false;
}

bool GestureRecognizer::doubleTapPresent() const {
    return wantsAny({"double_tap", "double_tap_down", "double_tap_cancel"});
}

const char* GestureRecognizer::dragName(Drag d) {
    switch (d) {
        case Drag::Pan: return "pan";
        case Drag::Horizontal: return "horizontal_drag";
        case Drag::Vertical: return "vertical_drag";
        case Drag::Scale: return "scale";
        default: return "";
    }
}

bool GestureRecognizer::dragPresent(Drag d) const {
    const std::string n = dragName(d);
    // Any wanted pan event switches scale off altogether, including pinches and trackpad
    // scrolling, which ask this same method.
    if (d == Drag::Scale) return wantsAny({"scale_start", "scale_update", "scale_end"}) && !dragPresent(Drag::Pan);
    return wants(n + "_down") || wants(n + "_start") || wants(n + "_update") || wants(n + "_end") ||
           wants(n + "_cancel");
}

bool GestureRecognizer::deviceAllowed(PointerDeviceKind kind) const {
    // No set allows every device, while an empty set allows none.
    return !config_.allowedDevices || config_.allowedDevices->count(kind) > 0;
}

bool GestureRecognizer::wantsButtons() const {
    for (const std::string& n : config_.wanted) {
        // These names need no button press. Any other name makes the region take presses, so a new
        // event that works without buttons must be added to this list.
        if (n == "hover" || n == "enter" || n == "exit" || n == "scroll" || n == "multi_tap" || n == "multi_long_press")
            continue;
        return true;
    }
    return false;
}

bool GestureRecognizer::wantsHover() const { return wantsAny({"hover", "enter", "exit"}); }
bool GestureRecognizer::wantsWheel() const {
    return wants("scroll") || (config_.trackpadScrollCausesScale && dragPresent(Drag::Scale));
}
bool GestureRecognizer::wantsTouch() const { return wantsAny({"multi_tap", "multi_long_press"}); }
bool GestureRecognizer::wantsNativeGestures() const { return dragPresent(Drag::Scale); }

bool GestureRecognizer::acceptsPress(const PointerSample& s) const {
    // Comes before the device filter, as in press. The buttons must be exactly the right one, and
    // right_pan_start itself must be wanted.
    if (s.kind == PointerDeviceKind::Mouse && s.buttons == Qt::RightButton && wants("right_pan_start")) return true;
    const std::string p = prefixOf(s.button);
    if (p == "-" || !deviceAllowed(s.kind)) return false;
    if (tapPresent(p) || longPressPresent(p)) return true;
    // Double taps and drags exist for the left button only.
    if (p.empty())
        return doubleTapPresent() || dragPresent(Drag::Pan) || dragPresent(Drag::Horizontal) ||
               dragPresent(Drag::Vertical) || dragPresent(Drag::Scale);
    return false;
}

bool GestureRecognizer::throttled(Stream& stream, int interval) {
    const std::int64_t now = nowMs();
    // Returning false also claims the time slot, so callers test everything else first. With
    // interval 10 and a last event at 1000, an event at 1010 is dropped and one at 1011 passes;
    // with interval 0, a second event in the same millisecond is dropped.
    if (now - stream.lastSent <= interval) return true;
    stream.lastSent = now;
    return false;
}

// Keeps about the last 100 ms of movement but at least two samples, as velocity needs a pair.
// After a rest, the release leaves just the last move and itself, so a pointer that stood still
// ends with a speed near zero.
void GestureRecognizer::recordVelocity(const PointerSample& s) {
    const qint64 t = clock_.elapsed();
    samples_.emplace_back(t, s.global);
    while (samples_.size() > 2 && t - samples_.front().first > 100) samples_.pop_front();
}

QPointF GestureRecognizer::velocity() const {
    if (samples_.size() < 2) return {};
    const auto& [t0, p0] = samples_.front();
    const auto& [t1, p1] = samples_.back();
    // Guards the division when both samples share a millisecond, and gives zero when the newest
    // one is over 100 ms old.
    if (t1 - t0 <= 0 || clock_.elapsed() - t1 > 100) return {};
    // The average over the window in pixels per second: 30 px in 50 ms gives 30 * 20 = 600.
    return (p1 - p0) * (1000.0 / double(t1 - t0));
}

// Sends nothing, so cancel and end events must go out before it. The pending first tap and a
// right-button drag are left alone.
void GestureRecognizer::resetSequence() {
    seq_ = Sequence{};
    longPressTimer_.stop();
    samples_.clear();
}

// ---- Buttons ----

void GestureRecognizer::press(const PointerSample& s) {
    // Right-button drags: a raw listener, not filtered by device.
    if (s.kind == PointerDeviceKind::Mouse && s.buttons == Qt::RightButton && wants("right_pan_start")) {
        // Runs beside the sequence: the same press can go on below to start a secondary tap or
        // long press.
        rightPanActive_ = true;
        rightPan_.lastLocal = s.local;
        send("right_pan_start", payload::pointer(s, std::nullopt));
    }
    if (seq_.active) return;  // another button joined a running sequence
    const std::string p = prefixOf(s.button);
    if (p == "-" || !deviceAllowed(s.kind)) return;
    resetSequence();
    seq_.active = true;
    seq_.button = s.button;
    seq_.prefix = p;
    seq_.down = s;
    recordVelocity(s);

    // The distance runs from the first release to this press and must stay under the limit: an
    // offset of (60, 80) is exactly 100 px and no longer counts.
    if (p.empty() && doubleTapPresent() && firstTapPending_ && firstTapTime_.elapsed() <= kDoubleTapMs &&
        QLineF(firstTapUp_.global, s.global).length() < kDoubleTapSlop) {
        // The second press of a double tap: the first tap is not a tap any more.
        doubleTapTimer_.stop();
        firstTapPending_ = false;
        seq_.doubleTapSecond = true;
        // The first tap's tap_down already went out, so it has to be closed.
        if (firstTapSendsTap_) sendIf("tap_cancel");
        doubleTapDownSent_ = wants("double_tap_down");
        sendIf("double_tap_down", payload::tapDown(s));
    } else if (firstTapPending_) {
        // Too late or too far for a double tap: the first tap counts as a tap now.
        doubleTapTimeout();
    }

    // The second press never becomes a tap of its own; it ends as a double tap or fails.
    if (!seq_.doubleTapSecond && tapPresent(p)) {
        seq_.tapAlive = true;
        // Remembered from the press, so a tap_cancel only follows a tap_down that was sent.
        seq_.tapDownSent = wants(p + "tap_down");
        sendIf(p + "tap_down", payload::tapDown(s));
    }
    if (longPressPresent(p)) {
        seq_.longPressAlive = true;
        seq_.longPressDownSent = wants(p + "long_press_down");
        sendIf(p + "long_press_down", payload::longPressDown(s));
        longPressTimer_.start();
    }
    if (p.empty()) {
        for (Drag d : {Drag::Pan, Drag::Horizontal, Drag::Vertical}) {
            if (!dragPresent(d)) continue;
            const std::string n = std::string(dragName(d)) + "_down";
            // Set for every drag that can still start, even when its "_down" is not wanted, so
            // that a wanted "_cancel" still goes out.
            seq_.dragDownSent[dragIndex(d)] = true;
            sendIf(n, payload::position(s));
        }
    }
}

void GestureRecognizer::move(const PointerSample& s) {
    // throttled stands last because it uses up the time slot.
    if (rightPanActive_ && s.buttons == Qt::RightButton && wants("right_pan_update") &&
        !throttled(rightPan_, config_.dragInterval)) {
        // The delta counts from the last event sent, not the last move: a dropped step of 3 px and
        // a sent one of 4 px report 7.
        send("right_pan_update", payload::pointer(s, s.local - rightPan_.lastLocal));
        rightPan_.lastLocal = s.local;
    }
    if (!seq_.active) return;
    recordVelocity(s);
    if (seq_.drag != Drag::None) {
        updateDrag(s);
        return;
    }
    // Once the long press has won, movement is only reported and can no longer start a drag.
    if (seq_.longPressAccepted) {
        sendIf(seq_.prefix + "long_press_move_update", payload::longPressMove(s, seq_.down.local, seq_.down.global));
        return;
    }
    if (const Drag start = dragFor(s); start != Drag::None) {
        startDrag(start, s);
        return;
    }
    const QPointF d = s.global - seq_.down.global;
    // The sequence stays active after this. A touch that moved 25 px has lost its tap and long
    // press, but can still become a free drag beyond 36 px.
    if (std::hypot(d.x(), d.y()) > kTouchSlop) {
        failTap();
        failLongPress();
    }
}

void GestureRecognizer::release(const PointerSample& s) {
    // Looks at the buttons still held, so the drag ends with the first release that finds the
    // right button up.
    if (rightPanActive_ && !(s.buttons & Qt::RightButton)) {
        rightPanActive_ = false;
        sendIf("right_pan_end", payload::pointer(s, std::nullopt));
    }
    // Only the button that opened the sequence can close it.
    if (!seq_.active || s.button != seq_.button) return;
    const std::string p = seq_.prefix;
    // Recorded before any velocity is read, so the end speed includes the last stretch.
    recordVelocity(s);
    if (seq_.drag != Drag::None) {
        endDrag(s);
        resetSequence();
        return;
    }
    if (seq_.longPressAccepted) {
        sendIf(p + "long_press_end", payload::longPressEnd(s, velocity()));
        sendIf(p + "long_press_up");
        resetSequence();
        return;
    }
    // No drag won, so each one announced at the press is cancelled before the tap events go out.
    cancelDragDowns(Drag::None);
    if (seq_.longPressAlive) {
        seq_.longPressAlive = false;
        if (seq_.longPressDownSent) sendIf(p + "long_press_cancel");
    }
    if (seq_.doubleTapSecond && seq_.tapValid) {
        sendIf("double_tap");
        doubleTapDownSent_ = false;
    } else if (p.empty() && doubleTapPresent() && seq_.tapValid) {
        // Wait for a second press before this counts as a tap.
        firstTapPending_ = true;
        // The sequence is reset below, so what a late tap needs is copied out. With only
        // double-tap events wanted, firstTapIsTap_ is false and the timeout sends nothing.
        firstTapIsTap_ = seq_.tapAlive;
        firstTapSendsTap_ = seq_.tapAlive && seq_.tapDownSent;
        firstTapDown_ = seq_.down;
        firstTapUp_ = s;
        firstTapTime_.start();
        doubleTapTimer_.start();
    } else if (seq_.tapAlive) {
        // Without a double tap to wait for, the tap is sent at once: tap_up has the release
        // position, tap that of the press.
        sendIf(p + "tap_up", payload::tapUp(s));
        if (p.empty())
            sendIf("tap", payload::tapDown(seq_.down));
        else if (p == "secondary_")
            sendIf("secondary_tap");
    }
    resetSequence();
}

void GestureRecognizer::cancel() {
    if (rightPanActive_) {
        rightPanActive_ = false;
        // No real sample is at hand, so the end event carries the defaults, with both positions at
        // (0, 0).
        PointerSample s;
        sendIf("right_pan_end", payload::pointer(s, std::nullopt));
    }
    // Between the two presses of a double tap no sequence is active, so the pending first tap
    // survives a cancel and its timer still delivers it.
    if (!seq_.active) return;
    if (seq_.drag != Drag::None) {
        // Scale has no cancel event and ends with zero pointers and zero velocity instead.
        sendIf(std::string(dragName(seq_.drag)) + (seq_.drag == Drag::Scale ? "_end" : "_cancel"),
               seq_.drag == Drag::Scale ? payload::scaleEnd(0, {}) : Value());
    }
    cancelDragDowns(Drag::None);
    failTap();
    failLongPress();
    if (seq_.doubleTapSecond && doubleTapDownSent_) sendIf("double_tap_cancel");
    doubleTapDownSent_ = false;
    resetSequence();
}

GestureRecognizer::Drag GestureRecognizer::dragFor(const PointerSample& s) const {
    if (!seq_.active || !seq_.prefix.empty() || seq_.longPressAccepted) return Drag::None;
    // Measured from the press in global coordinates, so a region that moves under the pointer does
    // not disturb it.
    const QPointF d = s.global - seq_.down.global;
    const double dist = std::hypot(d.x(), d.y());
    // The stronger axis goes first, and vertical wins a tie. A touch moved by (20, 19) is
    // horizontal if that drag is wanted; otherwise the second vertical test below takes it.
    if (dragPresent(Drag::Vertical) && std::abs(d.y()) > hitSlop(s.kind) && std::abs(d.y()) >= std::abs(d.x()))
        return Drag::Vertical;
    if (dragPresent(Drag::Horizontal) && std::abs(d.x()) > hitSlop(s.kind)) return Drag::Horizontal;
    if (dragPresent(Drag::Vertical) && std::abs(d.y()) > hitSlop(s.kind)) return Drag::Vertical;
    // With both axis drags wanted this is never reached with success: a distance over 36 px has
    // more than 25 px on one axis, beyond the 18 px limit there.
    if (dragPresent(Drag::Pan) && dist > panSlop(s.kind)) return Drag::Pan;
    if (dragPresent(Drag::Scale) && dist > panSlop(s.kind)) return Drag::Scale;
    return Drag::None;
}

// Changes no state, so it can be asked about a move before that move is passed on.
bool GestureRecognizer::wouldClaim(const PointerSample& s) const {
    return dragging() || (seq_.active && seq_.drag == Drag::None && dragFor(s) != Drag::None);
}

void GestureRecognizer::yieldPress() {
    if (!seq_.active) return;
    failTap();
    failLongPress();
}

void GestureRecognizer::failTap() {
    // Stays false until the next press, so the release cannot start or complete a double tap. The
    // other flags are cleared after their cancel event, which makes repeated calls harmless.
    seq_.tapValid = false;
    if (seq_.tapAlive && seq_.tapDownSent) sendIf(seq_.prefix + "tap_cancel");
    seq_.tapAlive = false;
    if (seq_.doubleTapSecond) {
        if (doubleTapDownSent_) sendIf("double_tap_cancel");
        doubleTapDownSent_ = false;
        seq_.doubleTapSecond = false;
    }
}

void GestureRecognizer::failLongPress() {
    longPressTimer_.stop();
    if (seq_.longPressAlive && !seq_.longPressAccepted && seq_.longPressDownSent)
        sendIf(seq_.prefix + "long_press_cancel");
    seq_.longPressAlive = false;
}

void GestureRecognizer::cancelDragDowns(Drag except) {
    for (Drag d : {Drag::Pan, Drag::Horizontal, Drag::Vertical}) {
        bool& sent = seq_.dragDownSent[dragIndex(d)];
        if (d != except && sent) sendIf(std::string(dragName(d)) + "_cancel");
        // Cleared for the winning drag too: its start event follows, and a later cancel must not
        // report it a second time from here.
        sent = false;
    }
}

void GestureRecognizer::longPressTimeout() {
    if (!seq_.active || !seq_.longPressAlive) return;
    seq_.longPressAccepted = true;
    seq_.tapValid = false;
    // The long press wins: taps and drags of this press are over.
    if (seq_.tapAlive && seq_.tapDownSent) sendIf(seq_.prefix + "tap_cancel");
    seq_.tapAlive = false;
    if (seq_.doubleTapSecond && doubleTapDownSent_) sendIf("double_tap_cancel");
    seq_.doubleTapSecond = false;
    doubleTapDownSent_ = false;
    cancelDragDowns(Drag::None);
    // Carries the press position, the same origin from which later move updates count their
    // offsets.
    sendIf(seq_.prefix + "long_press_start", payload::position(seq_.down));
    sendIf(seq_.prefix + "long_press");
}

void GestureRecognizer::doubleTapTimeout() {
    // press calls this directly while the timer is still running, and without the stop it would
    // fire again.
    doubleTapTimer_.stop();
    if (!firstTapPending_) return;
    // Cleared before sending, so the first tap is delivered only once.
    firstTapPending_ = false;
    if (!firstTapIsTap_) return;
    sendIf("tap_up", payload::tapUp(firstTapUp_));
    sendIf("tap", payload::tapDown(firstTapDown_));
}

// ---- Drags ----

void GestureRecognizer::startDrag(Drag d, const PointerSample& s) {
    // The losing gestures get their cancel events before the winner's start goes out.
    failTap();
    failLongPress();
    cancelDragDowns(d);
    if (firstTapPending_) doubleTapTimeout();
    seq_.drag = d;
    if (d == Drag::Scale) {
        lastScaleFocalGlobal_ = s.global;
        sendIf("scale_start", payload::scaleStart(s.global, s.local, 1, s.timestampMs));
        return;
    }
    Stream& st = d == Drag::Pan ? pan_ : d == Drag::Horizontal ? horizontal_ : vertical_;
    // Deltas count from where the drag was recognised, not from the press: pressed at x 0, started
    // at 20 and moved to 25 gives a first delta of 5.
    st.lastLocal = s.local;
    st.lastGlobal = s.global;
    sendIf(std::string(dragName(d)) + "_start", payload::dragStart(s));
}

void GestureRecognizer::updateDrag(const PointerSample& s) {
    if (seq_.drag == Drag::Scale) {
        const QPointF delta = s.global - lastScaleFocalGlobal_;
        lastScaleFocalGlobal_ = s.global;
        // A single pointer only moves the focal point; the factors stay 1 and the rotation 0.
        // These updates are not throttled.
        sendIf("scale_update", payload::scaleUpdate(s.global, delta, s.local, 1, 1, 1, 1, 0, s.timestampMs));
        return;
    }
    const std::string name = std::string(dragName(seq_.drag)) + "_update";
    if (!wants(name)) return;
    Stream& st = seq_.drag == Drag::Pan ? pan_ : seq_.drag == Drag::Horizontal ? horizontal_ : vertical_;
    if (throttled(st, config_.dragInterval)) return;
    const QPointF ld = s.local - st.lastLocal, gd = s.global - st.lastGlobal;
    std::optional<double> primary;
    // Only axis drags have a primary value, the global movement along their axis. A free drag
    // leaves it empty.
    if (seq_.drag == Drag::Horizontal) primary = gd.x();
    if (seq_.drag == Drag::Vertical) primary = gd.y();
    send(name, payload::dragUpdate(s, ld, gd, primary));
    st.lastLocal = s.local;
    st.lastGlobal = s.global;
}

void GestureRecognizer::endDrag(const PointerSample& s) {
    // Must be read before the caller resets the sequence, which clears the samples.
    const QPointF v = velocity();
    if (seq_.drag == Drag::Scale) {
        sendIf("scale_end", payload::scaleEnd(0, v));
        return;
    }
    std::optional<double> primary;
    if (seq_.drag == Drag::Horizontal) primary = v.x();
    if (seq_.drag == Drag::Vertical) primary = v.y();
    sendIf(std::string(dragName(seq_.drag)) + "_end", payload::dragEnd(s, v, primary));
}

// ---- Hover, scroll, pinch, touch ----

void GestureRecognizer::hoverEnter(const PointerSample& s) {
    if (!wants("enter") && !wants("hover")) return;
    // Set even when only hover is wanted, so the first hover delta counts from the entry point.
    hover_.lastLocal = s.local;
    sendIf("enter", payload::pointer(s, std::nullopt));
}

void GestureRecognizer::hoverMove(const PointerSample& s) {
    if (!wants("hover") || throttled(hover_, config_.hoverInterval)) return;
    send("hover", payload::pointer(s, s.local - hover_.lastLocal));
    hover_.lastLocal = s.local;
}

void GestureRecognizer::hoverLeave(const PointerSample& s) { sendIf("exit", payload::pointer(s, std::nullopt)); }

bool GestureRecognizer::wheel(const PointerSample& s, QPointF scrollDelta, bool fromTrackpad, Qt::ScrollPhase phase) {
    if (fromTrackpad && config_.trackpadScrollCausesScale && dragPresent(Drag::Scale)) {
        // Vertical trackpad scrolling scales: up enlarges (200 px of scrolling is a factor of e).
        if (!scrollScaleActive_ && phase != Qt::ScrollEnd) {
            scrollScaleActive_ = true;
            scale_ = 1;
            sendIf("scale_start", payload::scaleStart(s.global, s.local, 1, s.timestampMs));
        }
        if (phase != Qt::ScrollEnd && scrollDelta.y() != 0) {
            // Steps multiply, so only the total distance matters: two scrolls of -100 give 1.65 *
            // 1.65, about 2.72, the same as one of -200.
            scale_ *= std::exp(-scrollDelta.y() / 200.0);
            sendIf("scale_update",
                   payload::scaleUpdate(s.global, {}, s.local, 1, scale_, scale_, scale_, 0, s.timestampMs));
        }
        // A device without scroll phases never reports an end, so each of its events is a complete
        // start, update and end.
        if (scrollScaleActive_ && (phase == Qt::ScrollEnd || phase == Qt::NoScrollPhase)) {
            scrollScaleActive_ = false;
            sendIf("scale_end", payload::scaleEnd(0, {}));
        }
        // Taken even when nothing was sent, so the same scrolling never also appears as "scroll".
        return true;
    }
    if (wants("scroll") && !scrollDelta.isNull()) send("scroll", payload::scroll(s, scrollDelta));
    return false;
}

void GestureRecognizer::nativeGesture(Qt::NativeGestureType type, double value, int fingers, const PointerSample& s) {
    if (!dragPresent(Drag::Scale) || !deviceAllowed(s.kind)) return;
    // A gesture without a finger count is reported as two pointers.
    const int pointers = fingers > 0 ? fingers : 2;
    switch (type) {
        case Qt::BeginNativeGesture:
            pinchActive_ = true;
            // Scroll scaling uses the same factor, so each gesture has to start it again at 1.
            scale_ = 1;
            rotation_ = 0;
            lastScaleFocalGlobal_ = s.global;
            sendIf("scale_start", payload::scaleStart(s.global, s.local, pointers, s.timestampMs));
            break;
        case Qt::ZoomNativeGesture:
        case Qt::RotateNativeGesture: {
            // Zoom or rotation can arrive without a begin, so one is made up here. It sets
            // pinchActive_, and the call goes just one level deep.
            if (!pinchActive_) nativeGesture(Qt::BeginNativeGesture, 0, fingers, s);
            // Values are steps: two zooms of 0.1 give 1.1 * 1.1 = 1.21, while rotations add up,
            // turned from degrees into radians.
            if (type == Qt::ZoomNativeGesture)
                scale_ *= 1 + value;
            else
                rotation_ += value * 3.14159265358979323846 / 180;
            const QPointF delta = s.global - lastScaleFocalGlobal_;
            lastScaleFocalGlobal_ = s.global;
            sendIf("scale_update", payload::scaleUpdate(s.global, delta, s.local, pointers, scale_, scale_, scale_,
                                                        rotation_, s.timestampMs));
            break;
        }
        case Qt::EndNativeGesture:
            // An end without a running pinch sends nothing, so each scale_end has its start.
            if (!pinchActive_) break;
            pinchActive_ = false;
            sendIf("scale_end", payload::scaleEnd(0, {}));
            break;
        default: break;
    }
}

void GestureRecognizer::multiTapReport(bool value) {
    sendIf("multi_tap", map({{"ct", value}}));
    if (!wants("multi_long_press")) return;
    if (value)
        multiLongPressTimer_.start();
    else
        multiLongPressTimer_.stop();
}

void GestureRecognizer::touchDown() {
    ++touchCount_;
    if (touchCount_ == config_.multiTapTouches) {
        // Counting starts over, so with two touches configured a third and fourth finger report
        // again. A configured 0 never matches, as the count is at least 1 when compared.
        touchCount_ = 0;
        multiTapReport(true);
    }
}

void GestureRecognizer::touchUp() {
    // Any lifted finger drops the whole count and stops the multi-touch long press, even if the
    // needed number was never reached.
    touchCount_ = 0;
    multiTapReport(false);
}

}  // namespace korvel
