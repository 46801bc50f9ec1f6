#include "rendering/text_item.h"

#include "rendering/long_text_view.h"
#include "rendering/qml_views.h"

namespace korvel {

TextItem::TextItem(QQmlEngine* engine, bool selectable, QQuickItem* parent)
    : ImplicitSizeBox(parent), engine_(engine), selectable_(selectable) {}

void TextItem::set(const char* name, QVariant value) { pending_.insert(QString::fromLatin1(name), std::move(value)); }

bool TextItem::commit() {
    if (longText_ || long_) {
        const bool asLong = longText_ && unlimitedLines();
        if (asLong != long_ || !item()) return remakeView(asLong);
    }
    if (!item()) {
        // A new label's view starts with TextLabel's own values: those are not written again (each write
        // by name costs a property lookup, and a page holds thousands of labels).
        if (!selectable_) dropLabelDefaults(pending_);
        // A plain label's view has no bindings of its own: its size changes only through commit(). A
        // text edit lays its document out in its own time, so the selectable one is watched.
        setItem(
            QmlViews::createCore(engine_, selectable_ ? QStringLiteral("SelectableLabel") : QStringLiteral("TextLabel"),
                                 this, pending_),
            /*watchImplicitSize=*/selectable_);
        pending_.clear();
        return item() != nullptr;
    }
    // Only what differs from the view is written (a label keeps no copy of its values: a page holds
    // thousands of them).
    bool changed = false;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (item()->property(name.constData()) == it.value()) continue;
        item()->setProperty(name.constData(), it.value());
        changed = true;
    }
    if (changed) markNeedsLayout();
    pending_.clear();
    return false;
}

void TextItem::dropLabelDefaults(QVariantMap& values) {
    // TextLabel.qml: plain text, wrapped; QML Text: unlimited lines, not elided, not clipped. (An alignment
    // is always written: a Text without one follows the direction of its own text.)
    static const QVariantMap defaults{{QStringLiteral("textFormat"), 0},
                                      {QStringLiteral("wrapMode"), 4},
                                      {QStringLiteral("maximumLineCount"), kUnlimitedLines},
                                      {QStringLiteral("elide"), 3},
                                      {QStringLiteral("clip"), false}};
    for (auto it = values.begin(); it != values.end();) {
        const auto d = defaults.constFind(it.key());
        if (d != defaults.cend() && d.value() == it.value())
            it = values.erase(it);
        else
            ++it;
    }
}

bool TextItem::unlimitedLines() const {
    const QString name = QStringLiteral("maximumLineCount");
    const QVariant lines = pending_.contains(name) ? pending_.value(name)
                           : item()                ? item()->property("maximumLineCount")
                                                   : QVariant();
    return !lines.isValid() || lines.toInt() == kUnlimitedLines;
}

bool TextItem::remakeView(bool asLong) {
    static const char* const names[] = {"text",     "textFormat",       "font",  "color", "horizontalAlignment",
                                        "wrapMode", "maximumLineCount", "elide", "clip"};
    QVariantMap values;
    QQuickItem* old = item();
    if (old)
        for (const char* name : names)
            if (QVariant v = old->property(name); v.isValid()) values.insert(QString::fromLatin1(name), v);
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) values.insert(it.key(), it.value());
    pending_.clear();
    QQuickItem* view = nullptr;
    if (asLong) {
        view = new LongTextView(engine_, this);
        view->setParent(this);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            view->setProperty(it.key().toLatin1().constData(), it.value());
    } else {
        view = QmlViews::createCore(engine_, QStringLiteral("TextLabel"), this, values);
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
    set("textFormat", rich ? 2 : 0);
    longText_ = !rich && !selectable_ && text.size() >= LongTextView::kMinLength;
    // A selectable label copies what it shows: it keeps the text exactly as given.
    set("text", rich || selectable_ || text.size() <= kMaxUnbrokenRun ? text : withBreakOpportunities(text));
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

void TextItem::setFont(const QFont& font) { set("font", font); }

void TextItem::setColor(const QColor& color) { set("color", color); }

void TextItem::setHorizontalAlignment(Qt::Alignment a) { set("horizontalAlignment", int(a)); }

void TextItem::setWrap(bool wrap) {
    // Text.NoWrap = 0, Text.Wrap = 4.
    set("wrapMode", wrap ? 4 : 0);
}

void TextItem::setMaxLines(int lines) {
    if (!selectable_) set("maximumLineCount", lines > 0 ? lines : kUnlimitedLines);
}

void TextItem::setElide(bool elide) {
    // Text.ElideNone = 3, Text.ElideRight = 1.
    if (!selectable_) set("elide", elide ? 1 : 3);
}

void TextItem::setClipText(bool clip) { set("clip", clip); }

}  // namespace korvel
