/*
 * Follows one press for a region through three states: Idle, Watching while another item or nobody
 * holds it, and Own once the region does. Watching starts in filterChild() or ownPress() and reads
 * later events from a filter on the window, ahead of normal delivery. It ends when the region
 * takes the pointer, gives up to an inner region, or the last button goes up; Own lasts until
 * ended(). A list shared by all competitions holds those that are not Idle, and nested regions
 * consult it to let the inner one win.
 */
#include "controls/gesture/pointer_competition.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <vector>

namespace korvel {

namespace {

// The competitions taking part in the current press, to let the innermost drag win.
std::vector<PointerCompetition*>& active() {
    // The list holds plain pointers, so whoever leaves the press, the destructor included, must
    // erase its entry.
    static std::vector<PointerCompetition*> list;
    return list;
}

}  // namespace

PointerCompetition::PointerCompetition(QQuickItem& region, PointerCompetitor& competitor)
    : QObject(&region), region_(region), competitor_(competitor) {}

PointerCompetition::~PointerCompetition() {
    stopWatching();
    std::erase(active(), this);
}

void PointerCompetition::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    region_.setFiltersChildMouseEvents(enabled);
    // Only a watched press is dropped here; one in state Own stays until ended() is called.
    if (!enabled && state_ == State::Watching) {
        stopWatching();
        state_ = State::Idle;
        std::erase(active(), this);
    }
}

// The event may be addressed to a child or the window, whose local coordinates differ from the
// region's, so the position is mapped from the scene.
PointerSample PointerCompetition::sampleOf(const QMouseEvent& e) const {
    return korvel::sampleOf(e, region_.mapFromScene(e.scenePosition()), e.scenePosition());
}

bool PointerCompetition::filterChild(QQuickItem*, QEvent* event) {
    // The Idle test starts a press once even if it is offered to several children in turn. Buttons
    // that join later are picked up by the window filter.
    if (!enabled_ || event->type() != QEvent::MouseButtonPress || state_ != State::Idle) return false;
    const auto& e = static_cast<const QMouseEvent&>(*event);
    const PointerSample s = sampleOf(e);
    if (!competitor_.competesFor(s)) return false;
    competitor_.competitorPress(s);
    watch(e);
    return false;  // the child gets the press
}

// The entry that watch() put in the shared list stays valid, so only the state changes and nothing
// is added again.
bool PointerCompetition::takePress() {
    if (state_ != State::Watching) return false;
    stopWatching();
    state_ = State::Own;
    return true;
}

bool PointerCompetition::ownPress(QMouseEvent* event, const PointerSample& s) {
    competitor_.competitorPress(s);
    if (enabled_ && translucent_ && state_ == State::Idle) {
        watch(*event);
        return false;
    }
    // Adding only from Idle keeps the competition from being listed twice.
    if (state_ == State::Idle) active().push_back(this);
    state_ = State::Own;
    return true;
}

void PointerCompetition::ended() {
    if (state_ != State::Own) return;
    state_ = State::Idle;
    std::erase(active(), this);
}

void PointerCompetition::watch(const QMouseEvent& e) {
    state_ = State::Watching;
    yielded_ = false;
    active().push_back(this);
    if (const QPointingDevice* device = e.pointingDevice())
        grabConnection_ = connect(device, &QPointingDevice::grabChanged, this,
                                  [this](QObject* grabber, QPointingDevice::GrabTransition t, const QPointerEvent*,
                                         const QEventPoint&) { grabChanged(grabber, t); });
    // The window is remembered because the filter must come off the same one, even if the region
    // has since moved to another; the QPointer turns null if the window is destroyed.
    window_ = region_.window();
    if (window_) window_->installEventFilter(this);
}

void PointerCompetition::stopWatching() {
    if (grabConnection_) disconnect(grabConnection_);
    grabConnection_ = {};
    if (window_) window_->removeEventFilter(this);
    window_ = nullptr;
}

void PointerCompetition::grabChanged(QObject* grabber, QPointingDevice::GrabTransition transition) {
    // Passive grabs don't count, and yielded_ limits the notice to one per press. Watching goes
    // on, so a drag can still be claimed.
    if (state_ != State::Watching || yielded_ || transition != QPointingDevice::GrabExclusive) return;
    if (!grabber || grabber == &region_) return;
    yielded_ = true;
    competitor_.competitorYield();
}

// Each inner region is asked with a sample in its own coordinates. Holders are listed as well as
// watchers, so the outer region gives way whichever window filter runs first.
bool PointerCompetition::innerWouldClaim(const QMouseEvent& e) const {
    for (PointerCompetition* other : active())
        if (other != this && region_.isAncestorOf(&other->region_) &&
            other->competitor_.competitorWouldClaim(other->sampleOf(e)))
            return true;
    return false;
}

bool PointerCompetition::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || state_ != State::Watching) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // Another button joined the watched press.
            competitor_.competitorPress(sampleOf(static_cast<const QMouseEvent&>(*event)));
            return false;
        }
        case QEvent::MouseMove: {
            auto& e = static_cast<QMouseEvent&>(*event);
            const PointerSample s = sampleOf(e);
            if (competitor_.competitorWouldClaim(s) && innerWouldClaim(e)) {
                // A region inside this one wants the same drag: it has it.
                stopWatching();
                state_ = State::Idle;
                std::erase(active(), this);
                competitor_.competitorCancel();
                return false;
            }
            // This feeds the move to the competitor, so the inner regions must have been asked
            // before it: afterwards the drag would already have started here.
            if (!competitor_.competitorMove(s)) return false;
            // The drag is the region's: take the pointer from whoever holds it (it gets its ungrab).
            stopWatching();
            // The grab connection is gone and the state is Own before the grab changes hands, so
            // the region's own grab is not handled as another item's.
            state_ = State::Own;
            if (!e.points().isEmpty()) e.setExclusiveGrabber(e.points().front(), &region_);
            return true;  // the competitor has seen this move already
        }
        case QEvent::MouseButtonRelease: {
            const auto& e = static_cast<const QMouseEvent&>(*event);
            const PointerSample s = sampleOf(e);
            // With left released and right still down, watching continues. After the last button
            // the state is reset before the competitor hears of the release, so its callbacks find
            // the competition Idle.
            if (e.buttons() == Qt::NoButton) {
                stopWatching();
                state_ = State::Idle;
                std::erase(active(), this);
            }
            competitor_.competitorRelease(s);
            return false;
        }
        default: return false;
    }
}

}  // namespace korvel
