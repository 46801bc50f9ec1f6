// The view of a plain label whose text is long (a log, a base64 blob, a book): it looks like the QML Text
// it stands in for, but only what is on screen is laid out and drawn.
//
// The text's lines are broken in windows (long_text_lines.h): on a change, only the lines down to the
// visible area's bottom are broken at once; a worker of the global thread pool breaks the rest and hands
// its lines back in batches, and until it is done the height of the rest is estimated from the lines
// measured so far. The lines are drawn by QML Texts of kBlockLines lines each, made only for the blocks
// near the visible area (the window, cut by the nearest clipping ancestors such as a scroll viewport)
// and checked again on each frame, so scrolling brings the next blocks in. A block of a text not aligned
// left also holds the next block's first line, clipped off, so its own last line is aligned as a line
// inside a paragraph (justified, trailing space not counted), as in the whole text.
//
// It has the properties of the QML Text that TextItem writes (text, font, color, horizontalAlignment,
// wrapMode, textFormat, maximumLineCount, elide; clip is the item's own), under the same names, so
// readers of a label's view (accessibility, selection areas) see no difference. It is used only for
// plain text with no limit on the number of lines (see TextItem), where eliding never applies.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <map>
#include <memory>
#include <vector>

#include "rendering/long_text_lines.h"

class QQmlEngine;

namespace korvel {

class LongTextView : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment)
    Q_PROPERTY(int wrapMode READ wrapMode WRITE setWrapMode)
    Q_PROPERTY(int textFormat READ textFormat WRITE setTextFormat)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount)
    Q_PROPERTY(int elide READ elide WRITE setElide)
    Q_PROPERTY(int lineCount READ lineCount)
public:
    // Plain texts from this many characters on are shown by this view (TextItem decides).
    static constexpr qsizetype kMinLength = 20000;
    // Lines per QML Text that draws them.
    static constexpr int kBlockLines = 32;

    LongTextView(QQmlEngine* engine, QQuickItem* parent = nullptr);
    ~LongTextView() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    int horizontalAlignment() const { return alignment_; }
    void setHorizontalAlignment(int a);
    int wrapMode() const { return wrapMode_; }
    void setWrapMode(int mode);
    int textFormat() const { return 0; }
    void setTextFormat(int) {}
    int maximumLineCount() const { return maxLines_; }
    void setMaximumLineCount(int lines) { maxLines_ = lines; }
    int elide() const { return elide_; }
    void setElide(int elide) { elide_ = elide; }

    // Lines known so far (all of them once layoutComplete()).
    int lineCount() const { return int(lines_.size()); }
    bool layoutComplete() const { return measuredEnd_ >= display_.size(); }
    // The QML Texts drawing the blocks now, by block index (tests).
    std::vector<QQuickItem*> blockViews() const;

    // Applies the changes made since the last call at the current width: breaks the first lines again
    // and sets the implicit size. The owner calls it before it reads the implicit size.
    void flush();

signals:
    // The last lines were broken: the implicit height is exact now.
    void layoutCompleted();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    struct Job;
    struct Line {
        qsizetype start;
        double y;
        double height;
    };

    void relayout();
    void appendLines(const std::vector<LongTextLine>& lines, qsizetype end);
    void startWorker();
    static void runWorker(const std::shared_ptr<Job>& job);
    void cancelWorker();
    void updateImplicitSize();
    void clearBlocks();
    QRectF visibleArea() const;
    void refreshBlocks(bool force = false);
    struct BlockText {
        QString text;
        qsizetype end = 0;       // where the block's text ends in the text
        double clipHeight = -1;  // the height of its own lines when it holds one more, clipped off
    };
    BlockText blockText(int block) const;
    LongTextFormat format() const;

    QQmlEngine* engine_;
    QString text_;
    QString display_;  // text_ with line separators
    QFont font_;
    QColor color_ = Qt::black;
    int alignment_ = Qt::AlignLeft;
    int wrapMode_ = 4;
    int maxLines_ = 0;
    int elide_ = 3;

    bool dirty_ = true;
    double laidOutWidth_ = -1;
    std::vector<Line> lines_;
    qsizetype measuredEnd_ = 0;  // where the next line to break starts
    // Natural width: the widest paragraph seen, and the paragraph being summed.
    double naturalWidth_ = 0;
    double paragraphWidth_ = 0;
    double estimatedWidth_ = 0;
    std::shared_ptr<Job> job_;

    struct Block {
        QQuickItem* view;
        qsizetype end;
    };
    std::map<int, Block> blocks_;
    QRectF lastArea_;
    QMetaObject::Connection frameConnection_;
};

}  // namespace korvel
