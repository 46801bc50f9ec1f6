/*
 * Supplies the system clock and QTimer callbacks, with context_ as the receiver whose destruction
 * cancels pending calls.
 */
#include "session/backend_timer_source.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace korvel {

QtBackendTimerSource::QtBackendTimerSource() : context_(std::make_unique<QObject>()) {}
// Defined here because unique_ptr needs the complete QObject to delete it.
QtBackendTimerSource::~QtBackendTimerSource() = default;

std::int64_t QtBackendTimerSource::nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

void QtBackendTimerSource::singleShot(int ms, std::function<void()> fn) {
    QTimer::singleShot(ms, context_.get(), std::move(fn));
}

}  // namespace korvel
