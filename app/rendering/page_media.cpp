/*
 * Watches the app's area and its window, and reports size, media and brightness to the backend
 * when they differ from what it holds. Signals and palette events lead to scheduleCheck, which
 * folds a burst into one later check. That check reports brightness and media directly, but passes
 * a changed size through the debounce timer once the backend knows a first size. When the timer
 * fires, reportSizeNow reads the size afresh and compares it again.
 */
#include "rendering/page_media.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>

#include "rendering/page_backend.h"
#include "rendering/render_context.h"

namespace korvel {

PageMedia::PageMedia(RenderContext& context, KorvelBackend* backend, ControlPtr control, QQuickItem* parent)
    : LayoutItem(parent), context_(context), backend_(backend), control_(std::move(control)) {
    setFlag(ItemHasContents, false);
    debounce_.setSingleShot(true);
    debounce_.setInterval(kDebounceMs);
    connect(&debounce_, &QTimer::timeout, this, &PageMedia::reportSizeNow);
    connect(&context_, &RenderContext::windowSizeChanged, this, &PageMedia::scheduleCheck);
    // A window gained while the base constructor ran did not reach this class's itemChange, as
    // virtual calls there stop at the base, so it is picked up here.
    watchWindow(window());
    // watchWindow returns without scheduling when there is no window yet, so the first check is
    // requested separately.
    scheduleCheck();
}

PageMedia::~PageMedia() {
    debounce_.stop();
    if (window_) window_->removeEventFilter(this);
}

bool PageMedia::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ApplicationPaletteChange) scheduleCheck();
    // The filter only listens; returning false lets the window handle the event as usual.
    return false;
}

void PageMedia::itemChange(ItemChange change, const ItemChangeData& data) {
    LayoutItem::itemChange(change, data);
    if (change == ItemSceneChange) watchWindow(data.window);
}

// The old window's connections and filter go before the new one is stored, so a window this item
// has left triggers no more checks. A null window just ends the watching.
void PageMedia::watchWindow(QQuickWindow* window) {
    if (window == window_) return;
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (!window_) return;
    // Palette changes (the platform's light or dark look) reach every window.
    window_->installEventFilter(this);
    connect(window_, &QWindow::screenChanged, this, &PageMedia::scheduleCheck);
    scheduleCheck();
}

void PageMedia::scheduleCheck() {
    if (checkScheduled_) return;
    checkScheduled_ = true;
    // Passing this as the context drops the pending call if the item is destroyed first.
    QTimer::singleShot(0, this, [this] { check(); });
}

bool PageMedia::platformIsDark() {
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255, so a window colour of lightness 30 counts as dark and one of
    // 240 as light.
    return window.lightness() < 128;
}

PageMediaData PageMedia::currentMedia() const {
    PageMediaData media;
    media.devicePixelRatio = window_ ? window_->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    const QSizeF size = context_.windowSize();
    // A square area counts as portrait.
    media.orientation = size.width() > size.height() ? PageOrientation::landscape : PageOrientation::portrait;
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // Qt writes the AM/PM marker with the letter a, so "h:mm AP" means a 12-hour clock and "HH:mm"
    // a 24-hour one.
    media.alwaysUse24HourFormat = !format.contains(QLatin1String("a"), Qt::CaseInsensitive);
    return media;
}

void PageMedia::check() {
    // Cleared before the early returns, or a check that stops there would block later ones from
    // being scheduled.
    checkScheduled_ = false;
    if (!backend_) return;
    const QSizeF size = context_.windowSize();
    if (size.isEmpty()) return;
    const PageBackendState state = pageBackendState(*backend_);
    const bool ready = state.pageSizeKnown;
    const bool dark = platformIsDark();
    if (dark != state.platformDark || !ready) reportPlatformBrightness(*backend_, dark);
    const PageMediaData media = currentMedia();
    if (!(media == state.media) || !ready) reportPageMedia(*backend_, media, control_.get());
    const PageSize pageSize{size.width(), size.height()};
    // The size is back at the reported one, so a pending wait is dropped: 800 to 900 and back to
    // 800 within the wait reports no size.
    if (pageSize == state.pageSize) {
        debounce_.stop();
        return;
    }
    if (ready)
        debounce_.start();  // restarts the wait
    else
        reportSizeNow();
}

void PageMedia::reportSizeNow() {
    debounce_.stop();
    if (!backend_) return;
    const QSizeF size = context_.windowSize();
    const PageSize pageSize{size.width(), size.height()};
    // Another watcher of the same page may have reported this size meanwhile.
    if (pageBackendState(*backend_).pageSizeKnown && pageBackendState(*backend_).pageSize == pageSize) return;
    reportPageSize(*backend_, pageSize, control_.get());
}

}  // namespace korvel
