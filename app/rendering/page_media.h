// The invisible reporter of the page's size, media and platform brightness: a zero-size item that, after
// any change of what it watches (the app's size, the window's pixel ratio, the platform palette), compares
// the values with the session's and reports those that differ. Until the session has had its first page
// size, brightness and media are reported even when equal and the size at once; later sizes are debounced
// by 100 ms (each new size restarts the wait, so a drag of the window edge reports once, the last size).
#pragma once

#include <QPointer>
#include <QTimer>

#include "protocol/page_media.h"
#include "rendering/layout/layout_item.h"
#include "session/control.h"

class QQuickWindow;

namespace korvel {

class KorvelBackend;
class RenderContext;

class PageMedia : public LayoutItem {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 100;

    // control: the control whose size and media are updated; null means the session's page.
    PageMedia(RenderContext& context, KorvelBackend* backend, ControlPtr control = nullptr,
              QQuickItem* parent = nullptr);
    ~PageMedia() override;

    // Runs the comparison now (otherwise it runs once the current event is done).
    void check();
    bool debouncing() const { return debounce_.isActive(); }

    // What the platform tells now.
    static bool platformIsDark();
    PageMediaData currentMedia() const;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override { return c.smallest(); }
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleCheck();
    void reportSizeNow();
    void watchWindow(QQuickWindow* window);

    RenderContext& context_;
    KorvelBackend* backend_;
    ControlPtr control_;
    QTimer debounce_;
    bool checkScheduled_ = false;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection screenConnection_;
};

}  // namespace korvel
