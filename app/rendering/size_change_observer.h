// Reports the size of a widget as "size_change" events, at most once per interval; a size that arrives
// within the interval waits for the rest of it, and the last size is always reported.
#pragma once

#include <QSizeF>
#include <QTimer>
#include <optional>

#include "session/control.h"

namespace korvel {

class SizeChangeObserver {
public:
    explicit SizeChangeObserver(std::weak_ptr<Control> control);
    void setInterval(int ms) { intervalMs_ = ms; }
    // A new measurement after a layout; reported after the frame.
    void measured(QSizeF size);

private:
    void onSizeChanged(QSizeF size);
    void dispatch(QSizeF size);

    std::weak_ptr<Control> control_;
    int intervalMs_ = 10;
    std::optional<QSizeF> measured_;
    std::optional<QSizeF> reported_;
    qint64 reportedAtMs_ = 0;
    std::optional<QSizeF> pending_;
    QTimer timer_;
    QObject guard_;
};

}  // namespace korvel
