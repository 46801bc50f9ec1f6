// How a pointer region competes for a press with the items inside it and behind it. A click stays with
// the item that took the press; a drag past the region's slop becomes the region's; a translucent region
// lets what lies behind it take presses and still wins its drags.
//
// Inside: the region filters its children's mouse events, as Flickable does. When a child takes a press,
// the region watches the same press (the competitor is told at once that another item holds it: it gives
// up what a click would give, taps and long presses) and follows its moves from the window. When a move
// makes the competitor want the pointer, the region becomes the point's exclusive grabber: the child gets
// its ungrab (it cancels its press, ink and all) and the moves come to the region from then on.
//
// Behind: a translucent region that gets a press itself does not keep it. The competitor sees the press,
// the event goes on to the items behind, and the region watches the rest as above. When nothing behind
// takes the press, the competitor keeps the whole press (taps included), still fed from the window.
//
// Nested regions: a region does not take a press over from a watching or holding region inside it whose
// competitor wants the same move; it gives the press up instead, so the innermost drag wins.
//
// Adopting it (lists, sliders, dismissible items, drag sources do this; PointerArea is the model):
//   1. implement PointerCompetitor (usually on the item itself) and own a PointerCompetition(item, it);
//   2. call setEnabled(true) while the item recognises anything started by a press (it turns on child
//      filtering) and setTranslucent() as the item's hit-test behaviour asks;
//   3. forward childMouseEventFilter() to filterChild() and return its result;
//   4. in mousePressEvent, first ask takePress(): true means the press was already being watched (a
//      child let it through) and is the item's now; accept it and do not start it again. Otherwise, when
//      the item would start something, call ownPress(): false means the item is translucent and must
//      ignore the event (the competition watches it); true means accept it as before;
//   5. call ended() from mouseReleaseEvent (the last button up) and mouseUngrabEvent.
// Moves and releases of a press the item holds still arrive in its own mouse handlers.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPointingDevice>

#include "controls/gesture/gesture_payloads.h"

class QMouseEvent;
class QQuickItem;

namespace korvel {

// What a region does with the presses it competes for. Samples are in the region's coordinates.
class PointerCompetitor {
public:
    virtual ~PointerCompetitor() = default;
    // Whether this press would start anything in the region.
    virtual bool competesFor(const PointerSample& s) const = 0;
    virtual void competitorPress(const PointerSample& s) = 0;
    // A move of a watched press. True: the region wants the pointer now (it has started a drag).
    virtual bool competitorMove(const PointerSample& s) = 0;
    virtual void competitorRelease(const PointerSample& s) = 0;
    // Another item holds the press: drop taps and long presses, keep watching for drags.
    virtual void competitorYield() = 0;
    // The press is over for the region without a release of its own.
    virtual void competitorCancel() = 0;
    // Whether this move of the current press would make (or has made) the region want the pointer.
    virtual bool competitorWouldClaim(const PointerSample& s) const = 0;
};

class PointerCompetition : public QObject {
    Q_OBJECT
public:
    PointerCompetition(QQuickItem& region, PointerCompetitor& competitor);
    ~PointerCompetition() override;

    void setEnabled(bool enabled);
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    bool translucent() const { return translucent_; }
    // A press is being watched (held by another item, or by nobody).
    bool watching() const { return state_ == State::Watching; }

    bool filterChild(QQuickItem* child, QEvent* event);
    bool takePress();
    bool ownPress(QMouseEvent* event, const PointerSample& s);
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Watching, Own };
    PointerSample sampleOf(const QMouseEvent& e) const;
    void watch(const QMouseEvent& e);
    void stopWatching();
    void grabChanged(QObject* grabber, QPointingDevice::GrabTransition transition);
    bool innerWouldClaim(const QMouseEvent& e) const;

    QQuickItem& region_;
    PointerCompetitor& competitor_;
    bool enabled_ = false, translucent_ = false;
    State state_ = State::Idle;
    bool yielded_ = false;
    QPointer<QObject> window_;
    QMetaObject::Connection grabConnection_;
};

}  // namespace korvel
