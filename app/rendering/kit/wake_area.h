// Stands in for a style view that is made only when it is first needed, so that a page of many
// controls does not pay for the views of controls nobody touches. Until then the area takes the pointer
// (hover and left-button presses, when `setPointer`) and keyboard focus by Tab (when `setTabFocus`), and
// the first of them wakes it: `onWake` makes the view and gives it back, and the area hands the event on.
// A press is sent to the new view, which then holds the pointer grab as if it had been pressed itself
// (its pressed state, ripple and click follow from there); keyboard focus moves on to the view with the
// same reason (so it shows its focus ring) once the focus change that woke the area is over; a hover
// reaches the view with the next frame's hover update. A woken area takes nothing more and deletes itself
// once it has handed its event on; an owner that makes the view by itself retires the area instead.
//
// The area itself draws nothing; a subclass may draw the control's resting look until it wakes.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace korvel {

class WakeArea : public QQuickItem {
    Q_OBJECT
public:
    explicit WakeArea(QQuickItem* parent = nullptr);

    // Makes the view (or gives the one already made); null: nothing to hand events to.
    std::function<QQuickItem*()> onWake;

    void setPointer(bool on);
    void setTabFocus(bool on);
    // Makes the view now (once) and goes; gives the view.
    QQuickItem* wake();
    // Takes nothing more, draws nothing more and goes, without making the view (its owner has made it).
    void retire();
    bool awake() const { return awake_; }

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void sleepForGood();

    bool awake_ = false;
    // An event is being handed on: the area stays until that is done.
    bool handingOn_ = false;
    QPointer<QQuickItem> view_;
};

}  // namespace korvel
