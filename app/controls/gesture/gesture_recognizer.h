// Turns the pointer input of one region into gesture events: taps with each button, double taps, long
// presses, free and axis-locked drags, scale (one-pointer drags, trackpad pinches and, when asked,
// trackpad scrolling), hover, enter and exit, scroll-wheel signals, right-button drags and multi-touch
// taps. Only the gestures whose event is wanted are recognised; the events go to the sink by name.
//
// Timings: long press 500 ms, double tap 300 ms between the first release and the second press,
// multi-touch long press 1 s. Slops: taps and long presses fail beyond 18 px; axis drags start beyond
// 1 px (mouse) or 18 px (touch), free drags and scale beyond 2 px (mouse) or 36 px (touch).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/gesture/gesture_payloads.h"

class QNativeGestureEvent;

namespace korvel {

class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const std::string& name, const Value& data)>;

    struct Config {
        std::set<std::string, std::less<>> wanted;  // event names
        int dragInterval = 0;
        int hoverInterval = 0;
        int multiTapTouches = 0;
        std::optional<std::set<PointerDeviceKind>> allowedDevices;  // none: all
        bool trackpadScrollCausesScale = false;
    };

    static constexpr int kLongPressMs = 500;
    static constexpr int kDoubleTapMs = 300;
    static constexpr int kMultiLongPressMs = 1000;
    static constexpr double kTouchSlop = 18;
    static constexpr double kDoubleTapSlop = 100;

    explicit GestureRecognizer(Sink sink, QObject* parent = nullptr);
    ~GestureRecognizer() override;

    void setConfig(Config config);
    const Config& config() const { return config_; }
    bool wants(std::string_view event) const { return config_.wanted.count(event) > 0; }

    // What the region must receive.
    bool wantsButtons() const;         // presses of any button
    bool wantsHover() const;           // enter, hover, exit
    bool wantsWheel() const;           // scroll signals (and trackpad scale)
    bool wantsTouch() const;           // raw touch points (multi-tap)
    bool wantsNativeGestures() const;  // trackpad pinch and rotate
    // Whether a press of this button starts anything (the region then takes the press).
    bool acceptsPress(const PointerSample& s) const;
    // A press or a right-button drag is in progress.
    bool tracking() const { return seq_.active || rightPanActive_; }

    void press(const PointerSample& s);
    void move(const PointerSample& s);
    void release(const PointerSample& s);
    // The pointer was taken away (grab lost, touch cancelled).
    void cancel();
    // Another item keeps the current press (its click): taps, double taps and long presses of it are
    // over; drags may still start.
    void yieldPress();
    // A drag of the current press is running.
    bool dragging() const { return seq_.active && seq_.drag != Drag::None; }
    // Whether this move would start a drag of the current press, or one runs.
    bool wouldClaim(const PointerSample& s) const;

    void hoverEnter(const PointerSample& s);
    void hoverMove(const PointerSample& s);
    void hoverLeave(const PointerSample& s);

    // A wheel or trackpad scroll; phase: 0 none, 1 begin, 2 update, 3 end (Qt::ScrollPhase order differs).
    // Gives true when the event was taken as a scale gesture.
    bool wheel(const PointerSample& s, QPointF scrollDelta, bool fromTrackpad, Qt::ScrollPhase phase);
    // A trackpad pinch (zoom by a factor delta, rotation in degrees) at focal local/global.
    void nativeGesture(Qt::NativeGestureType type, double value, int fingers, const PointerSample& s);

    void touchDown();
    void touchUp();

private:
    enum class Drag { None, Pan, Horizontal, Vertical, Scale };
    struct Sequence {
        bool active = false;
        Qt::MouseButton button = Qt::NoButton;
        std::string prefix;  // "", "secondary_", "tertiary_"
        PointerSample down;
        bool recognizers = false;  // the step-2 recognizers take part (device allowed)
        bool tapValid = true;      // not moved beyond the slop, no long press or drag won
        bool tapAlive = false, tapDownSent = false;
        bool doubleTapSecond = false;
        bool longPressAlive = false, longPressDownSent = false, longPressAccepted = false;
        bool dragDownSent[4] = {false, false, false, false};  // Pan, Horizontal, Vertical, Scale
        Drag drag = Drag::None;
    };
    struct Stream {
        std::int64_t lastSent = 0;
        QPointF lastLocal, lastGlobal;
    };

    void send(const std::string& name, const Value& data = Value());
    void sendIf(const std::string& name, const Value& data = Value()) {
        if (wants(name)) send(name, data);
    }
    bool wantsAny(std::initializer_list<std::string_view> names) const;
    bool tapPresent(const std::string& prefix) const;
    bool longPressPresent(const std::string& prefix) const;
    bool dragPresent(Drag d) const;
    bool doubleTapPresent() const;
    bool deviceAllowed(PointerDeviceKind kind) const;
    static const char* dragName(Drag d);
    static int dragIndex(Drag d) { return int(d) - 1; }
    bool throttled(Stream& stream, int interval);

    Drag dragFor(const PointerSample& s) const;
    void failTap();
    void failLongPress();
    void cancelDragDowns(Drag except);
    void startDrag(Drag d, const PointerSample& s);
    void updateDrag(const PointerSample& s);
    void endDrag(const PointerSample& s);
    void longPressTimeout();
    void doubleTapTimeout();
    void recordVelocity(const PointerSample& s);
    QPointF velocity() const;
    void multiTapReport(bool value);
    void resetSequence();

    Sink sink_;
    Config config_;
    Sequence seq_;
    QTimer longPressTimer_, doubleTapTimer_, multiLongPressTimer_;
    // The first tap of a possible double tap.
    bool firstTapPending_ = false;
    PointerSample firstTapUp_;
    PointerSample firstTapDown_;
    QElapsedTimer firstTapTime_;
    bool firstTapSendsTap_ = false;  // its tap_down was sent
    bool firstTapIsTap_ = false;     // tap events are wanted for it
    bool doubleTapDownSent_ = false;

    Stream pan_, horizontal_, vertical_, hover_, rightPan_;
    Stream scaleStream_;
    bool rightPanActive_ = false;
    QPointF lastScaleFocalGlobal_;
    double scale_ = 1, rotation_ = 0;
    bool pinchActive_ = false, scrollScaleActive_ = false;
    int touchCount_ = 0;
    QElapsedTimer clock_;
    std::deque<std::pair<qint64, QPointF>> samples_;  // (ms, global) of recent moves
};

}  // namespace korvel
