#include "rendering/long_text_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "rendering/qml_views.h"

namespace korvel {

namespace {

// Characters read per window of line breaking (about 80 lines of a wide label).
constexpr qsizetype kWindow = 8192;
// What is broken at once, at most, on a change; the rest goes to the worker.
constexpr qsizetype kSyncBudget = 64 * 1024;
// The worker hands its lines back about this often (ms), so the height estimate improves as it goes.
constexpr qint64 kBatchMs = 40;
// The longest the worker waits for the next frame before it starts.
constexpr int kStartDelayMs = 50;

}  // namespace

// One run of the worker over a text. Only the GUI thread reads or writes `owner`; the worker reads the
// inputs (copies) and the cancel flag.
struct LongTextView::Job {
    QString text;
    LongTextFormat format;
    qsizetype from = 0;
    std::atomic<bool> cancelled{false};
    bool started = false;  // GUI thread
    LongTextView* owner = nullptr;
};

LongTextView::LongTextView(QQmlEngine* engine, QQuickItem* parent) : QQuickItem(parent), engine_(engine) {
    // Attached properties (Accessible.name) are written through the view's QML context, as for a QML view;
    // the context must know the QtQuick types, so it is the one of a QML object made once per engine.
    if (engine) {
        static const char kQml[] = "import QtQuick\nQtObject {}\n";
        QQmlComponent* component = QmlViews::inlineComponent(engine, QStringLiteral("LongTextContext"), kQml);
        QObject* holder = component->property("korvelContextHolder").value<QObject*>();
        if (!holder && component->isReady()) {
            holder = component->create();
            if (holder) {
                holder->setParent(component);
                component->setProperty("korvelContextHolder", QVariant::fromValue(holder));
            }
        }
        if (QQmlContext* context = holder ? qmlContext(holder) : nullptr)
            QQmlEngine::setContextForObject(this, context);
    }
    // The size is the layout's to give: an item without one would follow its implicit size, and a long
    // text's implicit width is its longest paragraph on one line.
    setWidth(0);
    setHeight(0);
}

LongTextView::~LongTextView() { cancelWorker(); }

void LongTextView::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    display_ = longTextDisplayForm(text);
    estimatedWidth_ = -1;
    naturalWidth_ = 0;
    dirty_ = true;
}

void LongTextView::setFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    estimatedWidth_ = -1;
    naturalWidth_ = 0;
    dirty_ = true;
}

void LongTextView::setColor(const QColor& color) {
    color_ = color;
    for (auto& [index, block] : blocks_) block.view->setProperty("color", color);
}

void LongTextView::setHorizontalAlignment(int a) {
    if (a == alignment_) return;
    const bool extraLine = a == Qt::AlignLeft || alignment_ == Qt::AlignLeft;
    alignment_ = a;
    if (extraLine) {
        // Blocks not aligned left hold one more line (see blockText): they are made again.
        clearBlocks();
        refreshBlocks(true);
        return;
    }
    for (auto& [index, block] : blocks_) block.view->setProperty("horizontalAlignment", a);
}

void LongTextView::setWrapMode(int mode) {
    if (mode == wrapMode_) return;
    wrapMode_ = mode;
    naturalWidth_ = 0;
    dirty_ = true;
}

LongTextFormat LongTextView::format() const { return {font_, wrapMode_ != 0, width()}; }

std::vector<QQuickItem*> LongTextView::blockViews() const {
    std::vector<QQuickItem*> out;
    for (const auto& [index, block] : blocks_) out.push_back(block.view);
    return out;
}

void LongTextView::flush() {
    if (estimatedWidth_ < 0) {
        // The natural width until the lines are measured: the longest paragraph, by its length, at the
        // average advance of its first characters.
        qsizetype longest = 0, longestStart = 0;
        for (qsizetype start = 0; start <= display_.size();) {
            qsizetype end = display_.indexOf(QChar::LineSeparator, start);
            if (end < 0) end = display_.size();
            if (end - start > longest) longest = end - start, longestStart = start;
            start = end + 1;
        }
        const QString sample = display_.mid(longestStart, std::min<qsizetype>(longest, 256));
        estimatedWidth_ =
            sample.isEmpty() ? 0 : QFontMetricsF(font_).horizontalAdvance(sample) * double(longest) / sample.size();
    }
    if (dirty_) relayout();
}

void LongTextView::relayout() {
    cancelWorker();
    dirty_ = false;
    lines_.clear();
    measuredEnd_ = 0;
    paragraphWidth_ = 0;
    clearBlocks();
    const LongTextFormat f = format();
    laidOutWidth_ = f.width;
    if (f.wrap && f.width <= 0) {
        // No width yet: the lines are broken once the layout gives one.
        updateImplicitSize();
        return;
    }
    // The lines down to the bottom of the visible area, or of a window when the item is not placed yet.
    const QRectF area = visibleArea();
    const double screen = window() ? window()->height() : 1000.0;
    const double target = std::max(area.isEmpty() ? 0.0 : area.bottom(), screen) + 200;
    std::vector<LongTextLine> batch;
    while (!layoutComplete() && measuredEnd_ < kSyncBudget &&
           (lines_.empty() || lines_.back().y + lines_.back().height < target)) {
        batch.clear();
        const qsizetype next = breakLongTextLines(display_, measuredEnd_, kWindow, f, batch);
        appendLines(batch, next);
    }
    if (!layoutComplete()) startWorker();
    updateImplicitSize();
    refreshBlocks(true);
    if (layoutComplete()) emit layoutCompleted();
}

void LongTextView::appendLines(const std::vector<LongTextLine>& lines, qsizetype end) {
    for (const LongTextLine& l : lines) {
        const double y = lines_.empty() ? 0.0 : lines_.back().y + lines_.back().height;
        lines_.push_back({l.start, y, double(l.height)});
        paragraphWidth_ += l.naturalWidth;
        if (l.endsParagraph) {
            naturalWidth_ = std::max(naturalWidth_, paragraphWidth_);
            paragraphWidth_ = 0;
        }
    }
    measuredEnd_ = end;
}

void LongTextView::startWorker() {
    auto job = std::make_shared<Job>();
    job->text = display_;
    job->format = format();
    // A font of the worker's own: a copy shares its font engines with this thread's font until it is
    // changed (changing a property twice detaches it and leaves the same font).
    job->format.font.setKerning(!font_.kerning());
    job->format.font.setKerning(font_.kerning());
    job->from = measuredEnd_;
    job->owner = this;
    job_ = job;
    // The worker starts once the next frame is out (or after kStartDelayMs without one): on a busy machine it
    // would take CPU time from the GUI thread making that frame.
    const auto start = [job] {
        if (job->started || !job->owner) return;
        job->started = true;
        runWorker(job);
    };
    if (QQuickWindow* w = window())
        connect(w, &QQuickWindow::frameSwapped, this, start,
                Qt::ConnectionType(Qt::AutoConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kStartDelayMs, this, start);
}

void LongTextView::runWorker(const std::shared_ptr<Job>& job) {
    QThreadPool::globalInstance()->start([job] {
        std::vector<LongTextLine> batch;
        QElapsedTimer timer;
        timer.start();
        const qsizetype size = job->text.size();
        for (qsizetype from = job->from; from < size;) {
            if (job->cancelled.load(std::memory_order_relaxed)) return;
            from = breakLongTextLines(job->text, from, kWindow, job->format, batch);
            if (from < size && timer.elapsed() < kBatchMs) continue;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [job, lines = std::move(batch), from] {
                    LongTextView* view = job->owner;
                    if (!view || view->job_ != job) return;
                    view->appendLines(lines, from);
                    view->updateImplicitSize();
                    view->refreshBlocks(true);
                    if (view->layoutComplete()) {
                        view->job_.reset();
                        emit view->layoutCompleted();
                    }
                },
                Qt::QueuedConnection);
            batch = {};
            timer.restart();
        }
    });
}

void LongTextView::cancelWorker() {
    if (!job_) return;
    job_->cancelled.store(true, std::memory_order_relaxed);
    job_->owner = nullptr;
    job_.reset();
}

void LongTextView::updateImplicitSize() {
    double h = lines_.empty() ? 0.0 : lines_.back().y + lines_.back().height;
    // The rest of the text is estimated at the height per character measured so far.
    if (!layoutComplete() && measuredEnd_ > 0) h += h / double(measuredEnd_) * double(display_.size() - measuredEnd_);
    // The width only grows for one text and font: a narrower width would break the lines again and could
    // measure a slightly different width, and so on.
    const double w = std::ceil(std::max({naturalWidth_, paragraphWidth_, estimatedWidth_, implicitWidth()}));
    setImplicitSize(w, std::ceil(h));
}

void LongTextView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != laidOutWidth_ && !dirty_) {
        if (wrapMode_ != 0) {
            relayout();
        } else {
            laidOutWidth_ = newGeometry.width();
            for (auto& [index, block] : blocks_) block.view->setWidth(newGeometry.width());
        }
    }
    if (newGeometry.height() != oldGeometry.height()) refreshBlocks();
}

void LongTextView::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        disconnect(frameConnection_);
        // Scrolling moves an ancestor, not this item: the visible area is checked once per frame.
        if (data.window)
            frameConnection_ = connect(data.window, &QQuickWindow::afterAnimating, this, [this] { refreshBlocks(); });
    } else if (change == ItemVisibleHasChanged) {
        refreshBlocks();
    }
}

QRectF LongTextView::visibleArea() const {
    QQuickWindow* w = window();
    if (!w || !isVisible() || width() <= 0) return {};
    QRectF area = mapRectFromScene(QRectF(0, 0, w->width(), w->height()));
    for (QQuickItem* p = parentItem(); p; p = p->parentItem())
        if (p->clip()) area &= mapRectFromItem(p, p->clipRect());
    if (clip()) area &= QRectF(0, 0, width(), height());
    return area;
}

void LongTextView::clearBlocks() {
    for (auto& [index, block] : blocks_) {
        block.view->setParentItem(nullptr);
        block.view->deleteLater();
    }
    blocks_.clear();
    lastArea_ = {};
}

LongTextView::BlockText LongTextView::blockText(int block) const {
    const std::size_t first = std::size_t(block) * kBlockLines;
    const std::size_t next = std::min(first + kBlockLines, lines_.size());
    const qsizetype start = lines_[first].start;
    qsizetype end = next < lines_.size() ? lines_[next].start : measuredEnd_;
    BlockText out;
    // A block's last line would be taken for the last of its paragraph, which is not justified and whose
    // trailing space counts when it is centred or aligned right: the block gets the next line too (when it
    // is in the same paragraph and known), clipped off.
    if (alignment_ != Qt::AlignLeft && next < lines_.size() && display_.at(end - 1) != QChar::LineSeparator) {
        end = next + 1 < lines_.size() ? lines_[next + 1].start : measuredEnd_;
        out.clipHeight = lines_[next].y - lines_[first].y;
    }
    out.end = end;
    out.text = display_.mid(start, end - start);
    // The next block starts on its own line anyway: no empty line after this one.
    if (out.text.endsWith(QChar::LineSeparator)) out.text.chop(1);
    return out;
}

void LongTextView::refreshBlocks(bool force) {
    const QRectF area = visibleArea();
    if (!force && area == lastArea_) return;
    lastArea_ = area;
    if (lines_.empty() || area.isEmpty()) return;
    const int lastBlock = int((lines_.size() - 1) / kBlockLines);
    const auto blockAt = [&](double y) {
        const auto it = std::upper_bound(lines_.begin(), lines_.end(), y,
                                         [](double value, const Line& line) { return value < line.y; });
        const int line = std::max(0, int(it - lines_.begin()) - 1);
        return std::clamp(line / kBlockLines, 0, lastBlock);
    };
    // Blocks are made half a screen ahead and kept while within a screen and a half, so a small scroll
    // back and forth makes none again.
    const double margin = std::max(area.height() / 2, 200.0);
    const int first = blockAt(area.top() - margin), last = blockAt(area.bottom() + margin);
    const int keepFirst = blockAt(area.top() - 3 * margin), keepLast = blockAt(area.bottom() + 3 * margin);
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (it->first >= keepFirst && it->first <= keepLast) {
            ++it;
            continue;
        }
        it->second.view->setParentItem(nullptr);
        it->second.view->deleteLater();
        it = blocks_.erase(it);
    }
    for (int b = first; b <= last; ++b) {
        const BlockText text = blockText(b);
        auto it = blocks_.find(b);
        if (it != blocks_.end()) {
            // A block at the end of the lines known so far grows as the worker hands more back.
            if (it->second.end != text.end) {
                it->second.view->setProperty("text", text.text);
                it->second.view->setClip(text.clipHeight >= 0);
                if (text.clipHeight >= 0) it->second.view->setHeight(text.clipHeight);
                it->second.end = text.end;
            }
            continue;
        }
        QVariantMap values{{QStringLiteral("text"), text.text},
                           {QStringLiteral("font"), font_},
                           {QStringLiteral("color"), color_},
                           {QStringLiteral("horizontalAlignment"), alignment_},
                           {QStringLiteral("wrapMode"), wrapMode_},
                           {QStringLiteral("width"), width()},
                           {QStringLiteral("y"), lines_[std::size_t(b) * kBlockLines].y}};
        if (text.clipHeight >= 0) {
            values.insert(QStringLiteral("clip"), true);
            values.insert(QStringLiteral("height"), text.clipHeight);
        }
        if (QQuickItem* view = QmlViews::createCore(engine_, QStringLiteral("TextLabel"), this, values))
            blocks_[b] = {view, text.end};
    }
}

}  // namespace korvel
