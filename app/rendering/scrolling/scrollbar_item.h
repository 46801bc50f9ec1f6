// The scrollbar of a scroll view: a thumb along the far edge (right for vertical, bottom for
// horizontal) whose length and place follow the viewport's share and position. The thumb can be
// dragged. Shown always, only while scrolling (it hides a moment after scrolling stops), or never.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

namespace korvel {

class ScrollBox;

class ScrollbarItem : public QQuickItem {
    Q_OBJECT
public:
    enum class Visibility { Always, WhileScrolling, Never };

    ScrollbarItem(ScrollBox* box, QQuickItem* parent);

    void setVisibility(Visibility v);
    Visibility visibility() const { return visibility_; }
    void setColor(const QColor& c);
    // Places the bar over the scroll view's area.
    void place(const QRectF& viewport);
    // The thumb in this item's coordinates (empty when there is nothing to scroll).
    QRectF thumbRect() const;

    static constexpr double kThickness = 8;
    static constexpr double kMinThumbLength = 48;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void refresh();
    bool vertical() const;

    QPointer<ScrollBox> box_;
    Visibility visibility_ = Visibility::Always;
    QColor color_{0, 0, 0, 77};
    QTimer hide_;
    bool shownForScroll_ = false;
    bool dragging_ = false;
    double dragStart_ = 0, dragStartOffset_ = 0;
};

}  // namespace korvel
