// Reports presses anywhere in a window outside one item, for fields that send "tap_outside" while they
// have focus. Watching starts and stops with the field's focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace korvel {

class TapOutsideWatcher : public QObject {
    Q_OBJECT
public:
    explicit TapOutsideWatcher(std::function<void()> onTapOutside) : onTapOutside_(std::move(onTapOutside)) {}
    ~TapOutsideWatcher() override { stop(); }

    // Watches the window of `item` for presses outside it (none: stop watching).
    void watch(QQuickItem* item);
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onTapOutside_;
    QPointer<QQuickItem> item_;
    QPointer<QObject> window_;
};

}  // namespace korvel
