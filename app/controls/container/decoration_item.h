// Paints one box decoration (shadows, fill, gradient, image, border) behind or over a box. A painted
// item that repaints only when the decoration or the box size changes, never when the box moves. It
// reaches past the box by the shadows' extent, so it sits at a negative offset inside its parent box.
// Decoration images load through the app's image loader (in the background, cached).
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <optional>

#include "values/decoration.h"

namespace korvel {

class DecorationItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit DecorationItem(QQuickItem* parent = nullptr);
    ~DecorationItem() override;

    void setDecoration(const std::optional<BoxDecoration>& decoration);
    const std::optional<BoxDecoration>& decoration() const { return decoration_; }
    // The size of the decorated box (the item covers it plus the shadows' extent).
    void setBoxSize(QSizeF size);
    // Where the box's top left corner is in the parent (default the parent's origin).
    void setBoxOrigin(QPointF origin);
    bool hasImage() const { return !image_.isNull(); }

    void paint(QPainter* painter) override;

    // Paints a decoration image into the box (fit, alignment, repeat, opacity), clipped by the caller.
    static void paintImage(QPainter& painter, const QRectF& box, const QImage& image, const DecorationImage& spec);

private:
    void loadImage();
    void place();
    double overflow() const;

    std::optional<BoxDecoration> decoration_;
    QSizeF box_;
    QPointF origin_;
    QImage image_;
    std::optional<ImageSource> loadedSource_;
};

}  // namespace korvel
