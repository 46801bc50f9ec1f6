// Focus and blur of a control, in one place for every renderer: sends "focus" when the tracked item gains
// active focus and "blur" when it loses it, and gives it focus for the control's "focus" method.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace korvel {

class Control;

class FocusReporter {
public:
    explicit FocusReporter(std::function<Control&()> control) : control_(std::move(control)) {}
    ~FocusReporter() { QObject::disconnect(connection_); }
    FocusReporter(const FocusReporter&) = delete;
    FocusReporter& operator=(const FocusReporter&) = delete;

    // The item whose active focus is the control's (null: none).
    void track(QQuickItem* item);
    QQuickItem* item() const { return item_; }
    // Gives the tracked item keyboard focus.
    void focus();

private:
    std::function<Control&()> control_;
    QPointer<QQuickItem> item_;
    QMetaObject::Connection connection_;
};

}  // namespace korvel
