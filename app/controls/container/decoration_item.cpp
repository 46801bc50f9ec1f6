/*
 * Draws a box decoration either as a rounded box in the scene graph, when it is simple enough, or
 * through a child item painted with QPainter. The item is larger than its box by overflow() on
 * each side, to leave room for shadows and outer borders, and both ways draw the box at that
 * offset. A new decoration or box size runs place() before refresh(), because the painted child
 * copies the size that place() sets.
 */
#include "controls/container/decoration_item.h"

#include <QPainter>
#include <QQuickPaintedItem>
#include <QSGNode>
#include <cmath>

#include "rendering/images/image_loader.h"
#include "rendering/kit/rounded_box_node.h"
#include "values/decoration_painter.h"

namespace korvel {

// The painted layer of a decoration that geometry cannot draw; it covers its owner.
class DecorationItem::Painted : public QQuickPaintedItem {
public:
    explicit Painted(DecorationItem& owner) : QQuickPaintedItem(&owner), owner_(owner) {
        setAntialiasing(true);
        setFillColor(Qt::transparent);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void paint(QPainter* painter) override { owner_.paint(painter); }

private:
    DecorationItem& owner_;
};

DecorationItem::DecorationItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
}

DecorationItem::~DecorationItem() = default;

bool DecorationItem::drawnAsGeometry() const {
    // No decoration counts as geometry, so refresh() drops the painted layer and updatePaintNode()
    // returns no node.
    if (!decoration_) return true;
    const BoxDecoration& d = *decoration_;
    if (d.gradient || d.image || !d.shadows.empty() || d.blendMode || d.shape != BoxShape::Rectangle) return false;
    if (d.borderRadius && !d.borderRadius->isUniform()) return false;
    if (!d.border) return true;
    const Border& b = *d.border;
    if (!b.top && !b.right && !b.bottom && !b.left) return true;
    // At least one side is set here, so uniform sides mean that all four are, and the top one can
    // speak for them.
    return b.isUniform() && (!b.top->visible() || (b.top->style == BorderStyle::Solid &&
                                                   b.top->strokeAlign == BorderSide::kStrokeAlignInside));
}

void DecorationItem::refresh() {
    if (drawnAsGeometry()) {
        delete painted_;
        painted_ = nullptr;
    } else {
        if (!painted_) painted_ = new Painted(*this);
        painted_->setSize(size());
        painted_->update();
    }
    // Needed in both cases: after a switch to the painted layer, it makes updatePaintNode() run
    // and delete the old geometry.
    update();
}

QSGNode* DecorationItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!decoration_ || box_.isEmpty() || !drawnAsGeometry()) {
        delete old;
        return nullptr;
    }
    const BoxDecoration& d = *decoration_;
    const double m = overflow();
    const QRectF box(QPointF(m, m), box_);
    const double radius = d.borderRadius ? d.borderRadius->topLeft : 0;
    const BorderSide* side = d.border && d.border->top && d.border->top->visible() ? &*d.border->top : nullptr;
    const QColor fill = d.color.value_or(Qt::transparent);
    RoundedBoxes boxes;
    if (fill.alpha() > 0 || side)
        boxes.add(box, radius, fill, side ? side->width : 0, side ? side->color : Qt::transparent);
    return boxes.node(old);
}

double DecorationItem::overflow() const {
    if (!decoration_) return 0;
    double m = 0;
    // The largest reach of any shadow counts, for all four sides: offset (0, 4), spread 1 and
    // sigma 4 need 4 + 1 + 12 + 2 = 19. A negative spread does not reduce the room.
    for (const BoxShadow& s : decoration_->shadows)
        m = std::max(m, std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) + std::max(0.0, s.spreadRadius) +
                            std::ceil(3 * s.blurSigma()) + 2);
    if (decoration_->border) {
        // A side needs its part outside the edge plus 1: width 4 gives 5 at strokeAlign 1, 3 at 0
        // and 1 at -1.
        for (const auto& side : {decoration_->border->top, decoration_->border->right, decoration_->border->bottom,
                                 decoration_->border->left})
            if (side) m = std::max(m, side->width * (side->strokeAlign + 1) / 2 + 1);
    }
    return std::ceil(m);
}

void DecorationItem::place() {
    const double m = overflow();
    // Steps back by the margin so that the box itself stays at origin_: with margin 19, a 100 x 50
    // box at (0, 0) makes a 138 x 88 item at (-19, -19).
    setPosition(origin_ - QPointF(m, m));
    setSize({box_.width() + 2 * m, box_.height() + 2 * m});
    setVisible(decoration_.has_value() && !box_.isEmpty());
}

void DecorationItem::setDecoration(const std::optional<BoxDecoration>& decoration) {
    if (decoration == decoration_) return;
    decoration_ = decoration;
    loadImage();
    place();
    refresh();
}

void DecorationItem::setBoxSize(QSizeF size) {
    if (size == box_) return;
    box_ = size;
    place();
    refresh();
}

void DecorationItem::setBoxOrigin(QPointF origin) {
    if (origin == origin_) return;
    origin_ = origin;
    place();
}

void DecorationItem::loadImage() {
    const std::optional<ImageSource> src =
        decoration_ && decoration_->image ? std::optional<ImageSource>(decoration_->image->src) : std::nullopt;
    // The same source keeps its image, so a change of fit or color loads nothing; a new source
    // clears the old picture at once.
    if (src == loadedSource_) return;
    loadedSource_ = src;
    image_ = QImage();
    if (!src) return;
    // Through the app's image loader: decoded off the GUI thread, cached, one fetch per URL.
    const auto loaded =
        ImageLoader::instance().load(ImageRequest{*src, false, {}}, this, [this, s = *src](const ImageResult& r) {
            // A result can arrive after the decoration has moved on to another source, so it is
            // dropped unless its source is still the wanted one.
            if (loadedSource_ != s || !r.ok()) return;
            image_ = r.image->image;
            refresh();
        });
    // An image at hand needs no refresh() here, since setDecoration() calls it next.
    if (loaded && loaded->ok()) image_ = loaded->image->image;
}

void DecorationItem::paintImage(QPainter& painter, const QRectF& box, const QImage& image,
                                const DecorationImage& spec) {
    if (image.isNull() || box.isEmpty()) return;
    const QSizeF input = QSizeF(image.size()) / (spec.scale > 0 ? spec.scale : 1);
    QSizeF dest;
    const double sx = box.width() / input.width(), sy = box.height() / input.height();
    switch (spec.fit.value_or(BoxFit::ScaleDown)) {
        case BoxFit::Fill: dest = box.size(); break;
        case BoxFit::Contain: dest = input * std::min(sx, sy); break;
        case BoxFit::Cover: dest = input * std::max(sx, sy); break;
        case BoxFit::FitWidth: dest = input * sx; break;
        case BoxFit::FitHeight: dest = input * sy; break;
        case BoxFit::None: dest = input; break;
        case BoxFit::ScaleDown: dest = input * std::min(1.0, std::min(sx, sy)); break;
    }
    // A zero size would also divide by zero below and keep the loops from advancing.
    if (dest.isEmpty()) return;
    const QRectF first(box.topLeft() + spec.alignment.inscribe(dest, box.size()), dest);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * std::clamp(spec.opacity, 0.0, 1.0));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, spec.filterQuality != FilterQuality::None);
    const bool repeatX = spec.repeat == ImageRepeat::Repeat || spec.repeat == ImageRepeat::RepeatX;
    const bool repeatY = spec.repeat == ImageRepeat::Repeat || spec.repeat == ImageRepeat::RepeatY;
    // Moves by whole tiles to the last one that starts at or before the box edge. With the edge at
    // 0 and tiles 40 wide, a first tile at 30 gives ceil(0.75) = 1 and a start of -10; one at -50
    // gives ceil(-1.25) = -1 and also -10.
    const double startX =
        repeatX ? first.left() - std::ceil((first.left() - box.left()) / dest.width()) * dest.width() : first.left();
    const double startY =
        repeatY ? first.top() - std::ceil((first.top() - box.top()) / dest.height()) * dest.height() : first.top();
    const double endX = repeatX ? box.right() : first.left() + 0.5;
    const double endY = repeatY ? box.bottom() : first.top() + 0.5;
    for (double y = startY; y < endY; y += dest.height())
        for (double x = startX; x < endX; x += dest.width()) painter.drawImage(QRectF(QPointF(x, y), dest), image);
    painter.restore();
}

void DecorationItem::paint(QPainter* painter) {
    if (!decoration_ || box_.isEmpty()) return;
    const double m = overflow();
    const QRectF box(QPointF(m, m), box_);
    BoxDecoration d = *decoration_;
    const auto border = d.border;
    d.border.reset();
    paintBoxDecoration(*painter, box, d);
    if (d.image && !image_.isNull()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(d.path(box));
        paintImage(*painter, box, image_, *d.image);
        painter->restore();
    }
    if (border) {
        // The border goes over the image.
        BoxDecoration outline;
        // Radius and shape go along so that the border follows the same corners as the fill.
        outline.border = border;
        outline.borderRadius = d.borderRadius;
        outline.shape = d.shape;
        paintBoxDecoration(*painter, box, outline);
    }
}

}  // namespace korvel
