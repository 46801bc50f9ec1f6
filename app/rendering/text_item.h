// A label in the box layout: a QML Text (or, selectable, a read-only TextEdit) measured against the
// width it is given. Properties go straight to the QML item; nothing is bound in QML. A plain label of
// LongTextView::kMinLength characters or more with no limit on its lines gets a LongTextView instead,
// which lays out and draws only what is on screen (a QML Text lays out and draws all of its lines).
//
// The setters only record values; commit() makes the view on first use with every value set before it
// completes (so the text is laid out once, not once per property), and later writes only the values
// that changed.
#pragma once

#include <QColor>
#include <QFont>
#include <QVariant>
#include <array>
#include <memory>

#include "rendering/layout/implicit_size_box.h"

class QQmlEngine;

namespace korvel {

class TextItem : public ImplicitSizeBox {
    Q_OBJECT
public:
    TextItem(QQmlEngine* engine, bool selectable, QQuickItem* parent = nullptr);

    bool selectable() const { return selectable_; }
    // The QML view, once committed.
    QQuickItem* view() const { return item(); }

    // A plain text with a very long unbroken run (a base64 blob, a hash, a URL) gets invisible break
    // opportunities inside that run (see withBreakOpportunities) unless the label is selectable.
    void setText(const QString& text, bool rich = false);
    // `text` with a zero-width space after every kMaxUnbrokenRun characters of any run without white space.
    // Qt's word wrapping measures the whole unbroken run again for every line it breaks out of it, which
    // makes a long run cost quadratic time (17 s for a 1 MB line); bounded runs keep it linear. The lines
    // of such a run still break anywhere, as before; every kMaxUnbrokenRun characters one line ends early.
    static QString withBreakOpportunities(const QString& text);
    static constexpr qsizetype kMaxUnbrokenRun = 1024;
    void setFont(const QFont& font);
    void setColor(const QColor& color);
    // Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify.
    void setHorizontalAlignment(Qt::Alignment a);
    void setWrap(bool wrap);
    // 0: unlimited.
    void setMaxLines(int lines);
    void setElide(bool elide);
    void setClipText(bool clip);

    // Makes the view (first call) or applies the changed values. Gives true when the view was made now.
    bool commit();

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    // The view's properties that a label writes, in the order of kNames.
    enum Prop { Text, TextFormat, Font, Color, HorizontalAlignment, WrapMode, MaximumLineCount, Elide, Clip, kProps };
    static const char* const kNames[kProps];
    // Values set since the last commit(); made on the first set and dropped by commit(), so a label at
    // rest keeps none.
    struct Pending {
        std::array<QVariant, kProps> values;
        unsigned set = 0;
        bool has(Prop p) const { return set & (1u << p); }
        void put(Prop p, QVariant value) {
            values[p] = std::move(value);
            set |= 1u << p;
        }
    };
    // The property indices of kNames in a view's meta-object (a QML Text, TextEdit or LongTextView),
    // looked up once per meta-object.
    static const std::array<int, kProps>& propertyIndices(const QMetaObject* meta);
    static void write(QQuickItem* view, const Pending& values);

    void set(Prop p, QVariant value);
    // Replaces the view by a LongTextView or a QML Text, with the old view's values and the pending ones.
    bool remakeView(bool asLong);
    bool unlimitedLines() const;
    // Removes the values a new TextLabel view already has.
    static void dropLabelDefaults(Pending& values);
    // A QML Text's maximumLineCount when its lines are not limited.
    static constexpr int kUnlimitedLines = 2147483647;

    QQmlEngine* engine_;
    bool selectable_;
    // The last text set is one for a LongTextView (long and plain, the label not selectable).
    bool longText_ = false;
    // The view is a LongTextView.
    bool long_ = false;
    std::unique_ptr<Pending> pending_;
};

}  // namespace korvel
