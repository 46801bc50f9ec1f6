// Draws one box decoration (shadows, fill, gradient, image, border) behind or over a box. The common
// case, a fill and a uniform solid border with equal corners, is drawn as scene-graph geometry; anything
// else is painted by a painted child that repaints only when the decoration or the box size changes,
// never when the box moves (a painted decoration costs an image and a texture of its size). It reaches past
// the box by the shadows' extent, so it sits at a negative offset inside its parent box. Decoration images
// load through the app's image loader (in the background, cached).
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "values/decoration.h"

namespace korvel {

class DecorationItem : public QQuickItem {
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

    // Paints the whole decoration (what the painted child shows).
    void paint(QPainter* painter);
    // Whether the decoration is drawn as geometry, without painting.
    bool drawnAsGeometry() const;

    // Paints a decoration image into the box (fit, alignment, repeat, opacity), clipped by the caller.
    static void paintImage(QPainter& painter, const QRectF& box, const QImage& image, const DecorationImage& spec);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    class Painted;
    void refresh();
    void loadImage();
    void place();
    double overflow() const;

    std::optional<BoxDecoration> decoration_;
    QSizeF box_;
    QPointF origin_;
    QImage image_;
    std::optional<ImageSource> loadedSource_;
    Painted* painted_ = nullptr;
};

}  // namespace korvel
