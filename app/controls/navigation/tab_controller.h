// The animated selection of a tab set, shared by its tab bars and tab views: a number of tabs, the index
// the selection is at or moving to, and the position it shows (fractional while it moves). A move made
// by code or a tap animates; a swipe drags the position and then animates to the page it settles on.
// settled() is emitted once per move, when it comes to rest, never for the frames in between.
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <memory>

class QVariantAnimation;

namespace korvel {

class TabController : public QObject {
    Q_OBJECT
public:
    explicit TabController(QObject* parent = nullptr);
    ~TabController() override;

    // Another number of tabs, at an index: no animation and no settled().
    void reset(int length, int index);
    int length() const { return length_; }
    int index() const { return index_; }
    double value() const { return value_; }
    bool isMoving() const;

    void setDuration(int durationMs) { durationMs_ = durationMs; }
    int duration() const { return durationMs_; }
    // Moves to the index (kept in range) over durationMs with the curve; zero settles at once.
    void animateTo(int index, int durationMs, const QEasingCurve& curve);
    void animateTo(int index);
    // A swipe: the position follows the pointer (kept in range); endDrag() settles on the index given.
    void drag(double value);
    void endDrag(int index);

signals:
    void valueChanged(double value);
    void lengthChanged();
    void settled(int index);

private:
    void setValue(double value);
    void stop();

    int length_ = 0;
    int index_ = 0;
    double value_ = 0;
    int durationMs_ = 100;
    bool dragging_ = false;
    std::unique_ptr<QVariantAnimation> animation_;
};

}  // namespace korvel
