#include "rendering/text_item.h"

#include <QMetaProperty>
#include <vector>

#include "rendering/long_text_view.h"
#include "rendering/qml_views.h"

namespace korvel {

TextItem::TextItem(QQmlEngine* engine, bool selectable, QQuickItem* parent)
    : ImplicitSizeBox(parent), engine_(engine), selectable_(selectable) {}

const char* const TextItem::kNames[TextItem::kProps] = {
    "text", "textFormat", "font", "color", "horizontalAlignment", "wrapMode", "maximumLineCount", "elide", "clip"};

void TextItem::set(Prop p, QVariant value) {
    if (!pending_) pending_ = std::make_unique<Pending>();
    pending_->put(p, std::move(value));
}

const std::array<int, TextItem::kProps>& TextItem::propertyIndices(const QMetaObject* meta) {
    // A label's view is one of three types (TextLabel, SelectableLabel, LongTextView), the QML ones once
    // per engine. An engine's types go with it and a later type may take the same address, so an entry is
    // known by its class name as well (each QML type's name is new in the process).
    struct Entry {
        const QMetaObject* meta;
        QByteArray className;
        std::array<int, kProps> indices;
    };
    static std::vector<Entry> cache;
    for (Entry& e : cache) {
        if (e.meta != meta) continue;
        if (e.className == meta->className()) return e.indices;
        e.meta = nullptr;  // a type that is gone
    }
    std::erase_if(cache, [](const Entry& e) { return !e.meta; });
    Entry& e = cache.emplace_back(Entry{meta, QByteArray(meta->className()), {}});
    for (int p = 0; p < kProps; ++p) e.indices[p] = meta->indexOfProperty(kNames[p]);
    return e.indices;
}

void TextItem::write(QQuickItem* view, const Pending& values) {
    const std::array<int, kProps>& indices = propertyIndices(view->metaObject());
    for (int p = 0; p < kProps; ++p)
        if (values.has(Prop(p)) && indices[p] >= 0)
            view->metaObject()->property(indices[p]).write(view, values.values[p]);
}

bool TextItem::commit() {
    if (longText_ || long_) {
        const bool asLong = longText_ && unlimitedLines();
        if (asLong != long_ || !item()) return remakeView(asLong);
    }
    if (!item()) {
        // A new label's view starts with TextLabel's own values: those are not written again (each write
        // costs a property write, and a page holds thousands of labels).
        std::unique_ptr<Pending> values = std::move(pending_);
        if (values && !selectable_) dropLabelDefaults(*values);
        // A plain label's view has no bindings of its own: its size changes only through commit(). A
        // text edit lays its document out in its own time, so the selectable one is watched.
        setItem(QmlViews::createCore(
                    engine_, selectable_ ? QStringLiteral("SelectableLabel") : QStringLiteral("TextLabel"), this,
                    [&](QQuickItem* view) {
                        if (values) write(view, *values);
                    }),
                /*watchImplicitSize=*/selectable_);
        return item() != nullptr;
    }
    // Only what differs from the view is written (a label keeps no copy of its values: a page holds
    // thousands of them).
    const std::unique_ptr<Pending> values = std::move(pending_);
    if (!values) return false;
    QQuickItem* view = item();
    const QMetaObject* meta = view->metaObject();
    const std::array<int, kProps>& indices = propertyIndices(meta);
    bool changed = false;
    for (int p = 0; p < kProps; ++p) {
        if (!values->has(Prop(p)) || indices[p] < 0) continue;
        const QMetaProperty property = meta->property(indices[p]);
        if (property.read(view) == values->values[p]) continue;
        property.write(view, values->values[p]);
        changed = true;
    }
    if (changed) markNeedsLayout();
    return false;
}

void TextItem::dropLabelDefaults(Pending& values) {
    // TextLabel.qml: plain text, wrapped; QML Text: unlimited lines, not elided, not clipped. (An alignment
    // is always written: a Text without one follows the direction of its own text.)
    const auto drop = [&](Prop p, const QVariant& value) {
        if (values.has(p) && values.values[p] == value) values.set &= ~(1u << p);
    };
    drop(TextFormat, 0);
    drop(WrapMode, 4);
    drop(MaximumLineCount, kUnlimitedLines);
    drop(Elide, 3);
    drop(Clip, false);
}

bool TextItem::unlimitedLines() const {
    const QVariant lines = pending_ && pending_->has(MaximumLineCount) ? pending_->values[MaximumLineCount]
                           : item()                                    ? item()->property("maximumLineCount")
                                                                       : QVariant();
    return !lines.isValid() || lines.toInt() == kUnlimitedLines;
}

bool TextItem::remakeView(bool asLong) {
    Pending values;
    QQuickItem* old = item();
    if (old) {
        for (int p = 0; p < kProps; ++p) {
            if (QVariant v = old->property(kNames[p]); v.isValid()) values.put(Prop(p), std::move(v));
        }
    }
    if (pending_) {
        for (int p = 0; p < kProps; ++p)
            if (pending_->has(Prop(p))) values.put(Prop(p), std::move(pending_->values[p]));
        pending_.reset();
    }
    QQuickItem* view = nullptr;
    if (asLong) {
        view = new LongTextView(engine_, this);
        view->setParent(this);
        write(view, values);
    } else {
        view =
            QmlViews::createCore(engine_, QStringLiteral("TextLabel"), this, [&](QQuickItem* v) { write(v, values); });
    }
    long_ = asLong && view;
    // The long view's height grows as its lines are measured: it is watched.
    setItem(view, /*watchImplicitSize=*/long_);
    delete old;
    return view != nullptr;
}

QSizeF TextItem::performLayout(const LayoutConstraints& c) {
    if (long_ && item()) static_cast<LongTextView*>(item())->flush();
    return ImplicitSizeBox::performLayout(c);
}

void TextItem::setText(const QString& text, bool rich) {
    // Text.PlainText = 0, RichText = 2 (TextEdit uses the same numbers).
    set(TextFormat, rich ? 2 : 0);
    longText_ = !rich && !selectable_ && text.size() >= LongTextView::kMinLength;
    // A selectable label copies what it shows: it keeps the text exactly as given.
    set(Text, rich || selectable_ || text.size() <= kMaxUnbrokenRun ? text : withBreakOpportunities(text));
}

QString TextItem::withBreakOpportunities(const QString& text) {
    const auto breaksLine = [](QChar c) { return c.isSpace() || c == QChar(0x200B); };
    // Inserting before these would split a character or a grapheme (surrogate pair, combining mark, joiner).
    const auto joinsPrevious = [](const QString& s, qsizetype i) {
        const QChar c = s.at(i);
        return c.isLowSurrogate() || c.isMark() || c == QChar(0x200D) || s.at(i - 1) == QChar(0x200D);
    };
    QString out;
    qsizetype copied = 0;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breaksLine(text.at(i))) {
            run = 0;
            continue;
        }
        if (run >= kMaxUnbrokenRun && !joinsPrevious(text, i)) {
            if (out.isEmpty()) out.reserve(text.size() + text.size() / kMaxUnbrokenRun + 1);
            out.append(QStringView(text).mid(copied, i - copied));
            out.append(QChar(0x200B));
            copied = i;
            run = 0;
        }
        ++run;
    }
    if (copied == 0) return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

void TextItem::setFont(const QFont& font) {
    // Labels of one style share one font object, and with it the font engine it finds once: a page holds
    // thousands of labels in a few styles. (Never deleted: a font must not outlive the font database.)
    static QFont* const last = new QFont();
    if (font != *last) *last = font;
    set(Font, *last);
}

void TextItem::setColor(const QColor& color) { set(Color, color); }

void TextItem::setHorizontalAlignment(Qt::Alignment a) { set(HorizontalAlignment, int(a)); }

void TextItem::setWrap(bool wrap) {
    // Text.NoWrap = 0, Text.Wrap = 4.
    set(WrapMode, wrap ? 4 : 0);
}

void TextItem::setMaxLines(int lines) {
    if (!selectable_) set(MaximumLineCount, lines > 0 ? lines : kUnlimitedLines);
}

void TextItem::setElide(bool elide) {
    // Text.ElideNone = 3, Text.ElideRight = 1.
    if (!selectable_) set(Elide, elide ? 1 : 3);
}

void TextItem::setClipText(bool clip) { set(Clip, clip); }

}  // namespace korvel
