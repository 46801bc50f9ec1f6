/*
 * Shows at most one snack bar and one banner over a page and slides them in and out. show() makes
 * the content item a child of the messenger and animates the entry's progress_ from 0 to 1; hide()
 * takes it back to 0, after which finish() lets the content go and frees the slot. Each animation
 * step and each resize goes through applyProgress(), which runs the entry's onLayout again and
 * then shifts the item. Callbacks that run later hold the entry weakly, since it may be gone by
 * then.
 */
#include "rendering/navigator/page_messenger.h"

#include <QVariantAnimation>

#include "rendering/control_widget.h"
#include "rendering/navigator/overlay_routes.h"

namespace korvel {

PageMessenger::PageMessenger(QQuickItem* cover) : QQuickItem(cover), cover_(cover) {
    // One step below the route stack, so that dialogs and sheets are drawn over messages.
    setZ(OverlayRouteStack::kZ - 1);
    // Content that is still sliding in or out must not be drawn outside the page.
    setClip(true);
    followCover();
    connect(cover, &QQuickItem::widthChanged, this, &PageMessenger::followCover);
    connect(cover, &QQuickItem::heightChanged, this, &PageMessenger::followCover);
}

PageMessenger::~PageMessenger() {
    // The contents belong to their renderers.
    for (Entry* e : {snackBar_.data(), banner_.data()})
        if (e && e->content_ && e->content_->parentItem() == this) e->content_->setParentItem(nullptr);
}

PageMessenger* PageMessenger::of(ControlWidget& widget) {
    QQuickItem* cover = OverlayRouteStack::coverOf(widget);
    // The constructor makes the messenger a child of the cover, so the next call finds it here and
    // no separate registry is needed.
    for (QQuickItem* child : cover->childItems())
        if (auto* m = qobject_cast<PageMessenger*>(child)) return m;
    return new PageMessenger(cover);
}

void PageMessenger::followCover() {
    if (cover_) setSize(cover_->size());
}

void PageMessenger::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) relayout();
}

void PageMessenger::relayout() {
    for (Entry* e : {snackBar_.data(), banner_.data()})
        if (e) applyProgress(e);
}

PageMessenger::Entry* PageMessenger::current(Kind kind) const {
    Entry* e = kind == Kind::SnackBar ? snackBar_.data() : banner_.data();
    return e && !e->closing_ ? e : nullptr;
}

PageMessenger::Entry* PageMessenger::find(const Control& control) const {
    for (Entry* e : {snackBar_.data(), banner_.data()})
        if (e && !e->closing_ && e->control_.lock().get() == &control) return e;
    return nullptr;
}

PageMessenger::Entry* PageMessenger::show(Kind kind, const std::shared_ptr<Control>& control, QQuickItem* content,
                                          std::optional<int> durationMs) {
    if (Entry* old = kind == Kind::SnackBar ? snackBar_.data() : banner_.data()) hide(old, /*animate=*/false);
    auto* e = new Entry();
    e->setParent(this);
    e->kind_ = kind;
    e->control_ = control;
    e->content_ = content;
    (kind == Kind::SnackBar ? snackBar_ : banner_) = e;
    if (content) {
        content->setParentItem(this);
        content->setVisible(true);
    }
    e->timer_.setSingleShot(true);
    if (durationMs) {
        // The timer belongs to the entry but the receiver is the messenger, hence the weak guard.
        connect(&e->timer_, &QTimer::timeout, this, [this, guard = QPointer<Entry>(e)] {
            if (guard) hide(guard);
        });
    }
    animate(e, 1, kEnterMs, {});
    // The duration counts from the moment the message is fully shown.
    if (durationMs) e->timer_.start(std::max(0, *durationMs) + kEnterMs);
    return e;
}

bool PageMessenger::hide(Entry* entry, bool animate) {
    if (!entry || entry->closing_ || (entry != snackBar_ && entry != banner_)) return false;
    // Set before onClosed runs, so a hide() of the same entry from inside the callback returns
    // false and the callback cannot run twice.
    entry->closing_ = true;
    entry->timer_.stop();
    auto onClosed = std::move(entry->onClosed);
    entry->onClosed = nullptr;
    if (onClosed) onClosed();
    if (!animate) {
        finish(entry);
        return true;
    }
    QPointer<Entry> guard(entry);
    this->animate(entry, 0, kExitMs, [this, guard] {
        if (guard) finish(guard);
    });
    return true;
}

void PageMessenger::finish(Entry* entry) {
    if (entry->content_ && entry->content_->parentItem() == this) entry->content_->setParentItem(nullptr);
    // A newer message may have taken the slot while this one was sliding out, so a slot is cleared
    // only when it still holds this entry.
    if (snackBar_ == entry) snackBar_ = nullptr;
    if (banner_ == entry) banner_ = nullptr;
    // finish() can run from a signal of an animation that the entry owns; deleting the entry
    // directly would destroy the sender during its own signal.
    entry->deleteLater();
}

void PageMessenger::animate(Entry* entry, double target, int ms, std::function<void()> done) {
    // A new animation replaces the running one and starts from the progress reached so far: hiding
    // at 0.4 goes from 0.4 to 0 without a jump. An animation stopped before its end emits no
    // finished(), so its done does not run.
    for (auto* old : entry->findChildren<QVariantAnimation*>()) {
        old->stop();
        old->deleteLater();
    }
    auto* a = new QVariantAnimation(entry);
    a->setStartValue(entry->progress_);
    a->setEndValue(target);
    a->setDuration(ms);
    a->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<Entry> guard(entry);
    connect(a, &QVariantAnimation::valueChanged, this, [this, guard](const QVariant& v) {
        if (!guard) return;
        guard->progress_ = v.toDouble();
        applyProgress(guard);
    });
    connect(a, &QVariantAnimation::finished, this, [this, guard, target, done = std::move(done)] {
        if (!guard) return;
        guard->progress_ = target;
        applyProgress(guard);
        if (done) done();
    });
    a->start();
}

void PageMessenger::applyProgress(Entry* entry) {
    QQuickItem* item = entry->content_;
    if (!item) return;
    // The content's place at rest, then slid in from the nearest edge: snack bars from the bottom,
    // banners from the top.
    if (entry->onLayout) entry->onLayout(size());
    const double p = entry->progress_;
    item->setOpacity(entry->kind_ == Kind::SnackBar ? p : 1.0);
    const double travel = (item->height() + 16) * (1 - p);
    // The shift is added to the y that onLayout has just set, so onLayout must set y on each call
    // or the shifts would add up. A snack bar 48 high at progress 0.25 sits (48 + 16) * 0.75 = 48
    // below its place.
    item->setY(item->y() + (entry->kind_ == Kind::SnackBar ? travel : -travel));
}

}  // namespace korvel
