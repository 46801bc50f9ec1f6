#include "bootstrap/first_frame_gate.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWindow>

namespace korvel {

FirstFrameGate::FirstFrameGate(QWindow& window, int maxWaitMs, QObject* parent) : QObject(parent), window_(&window) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(maxWaitMs);
    connect(&deadline_, &QTimer::timeout, this, &FirstFrameGate::open);
    window.installEventFilter(this);
}

FirstFrameGate::~FirstFrameGate() {
    if (window_ && !open_) window_->removeEventFilter(this);
}

bool FirstFrameGate::eventFilter(QObject* watched, QEvent* event) {
    if (open_ || watched != window_ || event->type() != QEvent::Expose) return false;
    // The window system has already marked the window exposed (or not) before this event: only the
    // renderer's reaction waits. An expose that hides the window goes through.
    if (!window_->isExposed()) return false;
    if (!holding_) {
        holding_ = true;
        deadline_.start();
    }
    return true;
}

void FirstFrameGate::open() {
    if (open_) return;
    open_ = true;
    deadline_.stop();
    if (window_) window_->removeEventFilter(this);
    // Not from inside the caller, which may be in the middle of building the scene.
    if (holding_) QMetaObject::invokeMethod(this, &FirstFrameGate::deliver, Qt::QueuedConnection);
}

void FirstFrameGate::deliver() {
    holding_ = false;
    if (!window_ || !window_->isExposed()) return;
    QExposeEvent expose(QRegion(QRect(QPoint(), window_->size())));
    QCoreApplication::sendEvent(window_, &expose);
}

}  // namespace korvel
