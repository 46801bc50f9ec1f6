// A region of the box layout that watches the pointer: presses, moves and releases of every mouse button,
// hover, wheel and trackpad gestures, raw touch points. It hands them, as samples in its own and the
// window's coordinates, to a GestureRecognizer and to optional hooks (ink). It lays its one child out with
// its own constraints and takes the child's size.
//
// It asks only for the input its recognizer wants: a region without presses lets them through to what
// lies behind, and wheel events go on to enclosing scrollables after being reported.
//
// Presses compete (PointerCompetition): a child that takes a press keeps its click while the region
// still wins a drag past its slop; a translucent region lets the items behind it take presses.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "controls/gesture/gesture_recognizer.h"
#include "controls/gesture/pointer_competition.h"
#include "rendering/layout/layout_item.h"

class QTouchEvent;

namespace korvel {

class PointerArea : public LayoutItem, private PointerCompetitor {
    Q_OBJECT
public:
    explicit PointerArea(QQuickItem* parent = nullptr);
    ~PointerArea() override;

    // The recognizer (not owned; null: no input at all). Call refreshInput() after changing its config.
    void setRecognizer(GestureRecognizer* recognizer);
    GestureRecognizer* recognizer() const { return recognizer_; }
    void refreshInput();

    // Extra input that the hooks need besides the recognizer's (ink: presses and hover).
    void setHookInput(bool presses, bool hover);
    std::function<void(const PointerSample&)> onPressed;
    std::function<void(const PointerSample&)> onReleased;
    std::function<void()> onCanceled;
    std::function<void(bool)> onHovered;

    // The cursor over the region (a Qt::CursorShape); none leaves it to what lies below.
    void setCursorShape(std::optional<int> shape);
    std::optional<int> cursorShape() const { return cursorShape_; }

    // Whether the items behind the region get its presses too (the region then wins only drags of the
    // presses they take).
    void setTranslucent(bool translucent);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    bool event(QEvent* event) override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;

private:
    PointerSample sample(const QSinglePointEvent& e) const;
    bool competesFor(const PointerSample& s) const override;
    void competitorPress(const PointerSample& s) override;
    bool competitorMove(const PointerSample& s) override;
    void competitorRelease(const PointerSample& s) override;
    void competitorYield() override;
    void competitorCancel() override;
    bool competitorWouldClaim(const PointerSample& s) const override;

    QPointer<GestureRecognizer> recognizer_;
    PointerCompetition* competition_;
    bool hookPresses_ = false, hookHover_ = false;
    bool pressed_ = false;
    std::optional<int> cursorShape_;
};

}  // namespace korvel
