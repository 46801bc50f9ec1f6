// Wall clock and one-shot timers for the session, replaceable so that reconnect back-off can be tested
// without waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace korvel {

class BackendTimerSource {
public:
    virtual ~BackendTimerSource() = default;
    // Wall-clock milliseconds.
    virtual std::int64_t nowMs() = 0;
    // Calls fn once after ms milliseconds, on the event loop. Timers still pending when the source is
    // destroyed never fire.
    virtual void singleShot(int ms, std::function<void()> fn) = 0;
};

// QTimer and the system clock.
class QtBackendTimerSource : public BackendTimerSource {
public:
    QtBackendTimerSource();
    ~QtBackendTimerSource() override;
    std::int64_t nowMs() override;
    void singleShot(int ms, std::function<void()> fn) override;

private:
    std::unique_ptr<QObject> context_;
};

}  // namespace korvel
