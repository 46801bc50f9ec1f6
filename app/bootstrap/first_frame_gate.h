// Holds back a window's first frame until its content is ready, for at most a given time: the window is
// shown (mapped, exposed, its state reported as visible) at once, but Qt Quick starts rendering only when
// the gate opens. At start-up this lets the first frame show the app's page instead of a placeholder
// screen that a second frame replaces a moment later, which would add a frame's scene-graph set-up,
// rendering and swap to the way to the page.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWindow;

namespace korvel {

class FirstFrameGate : public QObject {
    Q_OBJECT
public:
    // Closed from now on; `maxWaitMs` counts from the first expose held back.
    FirstFrameGate(QWindow& window, int maxWaitMs, QObject* parent = nullptr);
    ~FirstFrameGate() override;

    // Lets the window render: an expose held back is delivered now (from the event loop), later ones pass.
    // Later calls do nothing.
    void open();
    bool isOpen() const { return open_; }
    // Whether an expose is being held back.
    bool isHolding() const { return holding_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver();

    QPointer<QWindow> window_;
    QTimer deadline_;
    bool open_ = false;
    bool holding_ = false;
};

}  // namespace korvel
