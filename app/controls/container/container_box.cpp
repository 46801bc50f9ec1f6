/*
 * Stacks the layers of a container and lays out its content. From back to front these are the
 * backdrop blur (z -3), the decoration (-2), the ink (-1), the content frame (0) and the
 * foreground decoration (2). Only the frame takes part in layout, and it applies padding and
 * alignment; the box takes the frame's size, and didLayout passes that size to the other layers.
 * Blur, ink and foreground are made on demand, so their setters also size them at once, as no
 * layout need follow. The blur alone also does work on each frame, to keep track of what lies
 * behind the box.
 */
#include "controls/container/container_box.h"

#include <QQuickWindow>
#include <QVector4D>
#include <cmath>

#include "controls/container/decoration_item.h"
#include "controls/container/ink_layer.h"
#include "rendering/qml_views.h"

namespace korvel {

namespace {

// A containment mask that contains nothing: with the frame clipping, no pointer reaches its children.
class EmptyMask : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Qt Quick finds this function by name through the meta-object system, so it must stay
    // invokable with this signature.
    Q_INVOKABLE bool contains(const QPointF&) const { return false; }
};

}  // namespace

ContentFrame::ContentFrame(QQuickItem* parent) : LayoutItem(parent) {}

void ContentFrame::setPadding(const QMarginsF& padding) {
    if (padding != padding_) padding_ = padding, markNeedsLayout();
}

void ContentFrame::setAlignment(std::optional<Alignment> alignment) {
    if (alignment != alignment_) alignment_ = alignment, markNeedsLayout();
}

void ContentFrame::setIgnoreInput(bool ignore) {
    if (ignore == ignoreInput_) return;
    ignoreInput_ = ignore;
    // The mask is made once, is owned by the frame, and is kept when input is allowed again.
    if (ignore && !emptyMask_) emptyMask_ = new EmptyMask(this);
    setContainmentMask(ignore ? emptyMask_ : nullptr);
    applyClip();
}

void ContentFrame::setClipContent(bool clip) {
    if (clip == clipContent_) return;
    clipContent_ = clip;
    applyClip();
}

void ContentFrame::setClipShape(QQmlEngine* engine, std::optional<LayerEffect::Clip> shape) {
    mask_.set(engine, shape, std::nullopt);
}

// Both reasons to clip are combined here, so that ending one does not drop the clip the other
// still needs. Ignoring input needs it because Qt Quick offers events to children outside their
// parent's area unless the parent clips.
void ContentFrame::applyClip() { setClip(clipContent_ || ignoreInput_); }

// Only the first layout child is measured and placed.
QSizeF ContentFrame::performLayout(const LayoutConstraints& c) {
    const LayoutConstraints inner = c.deflate(padding_);
    const double padW = padding_.left() + padding_.right(), padH = padding_.top() + padding_.bottom();
    const QPointF origin(padding_.left(), padding_.top());
    LayoutItem* child = layoutChildren().empty() ? nullptr : layoutChildren().front();
    if (!child) {
        // An empty box fills the bounded axes and is as small as it can be on unbounded ones.
        return c.constrain({c.hasBoundedWidth() ? c.maxWidth : padW, c.hasBoundedHeight() ? c.maxHeight : padH});
    }
    // Without alignment the child gets the minimum sizes too, so a box forced to a size stretches
    // its content.
    if (!alignment_) {
        const QSizeF s = child->layout(inner);
        child->setPosition(origin);
        return c.constrain({s.width() + padW, s.height() + padH});
    }
    // With alignment the child may be smaller than the minimum, and the box takes the whole of
    // each bounded axis. At a maximum width of 200 with 10 of padding on each side, the inner box
    // is 180 wide; a centered child of 50 lands at 10 + 65 = 75.
    const QSizeF s = child->layout(inner.loosen());
    const QSizeF box(inner.hasBoundedWidth() ? inner.maxWidth : inner.constrainWidth(s.width()),
                     inner.hasBoundedHeight() ? inner.maxHeight : inner.constrainHeight(s.height()));
    child->setPosition(origin + alignment_->inscribe(s, box));
    return c.constrain({box.width() + padW, box.height() + padH});
}

ContainerBox::ContainerBox(QQuickItem* parent)
    : PointerArea(parent), frame_(new ContentFrame(this)), background_(new DecorationItem(this)) {
    background_->setZ(-2);
    setLayoutChildren({frame_});
}

// The ink follows the outline of the decoration, so a new decoration must refresh it.
void ContainerBox::setDecoration(const std::optional<BoxDecoration>& decoration) {
    background_->setDecoration(decoration);
    updateInkOutline();
}

void ContainerBox::setForegroundDecoration(const std::optional<BoxDecoration>& decoration) {
    // Few boxes have one: its item is made for the first.
    if (!foreground_ && !decoration) return;
    if (!foreground_) {
        foreground_ = new DecorationItem(this);
        foreground_->setZ(2);
        foreground_->setBoxSize(size());
    }
    foreground_->setDecoration(decoration);
}

// Turning ink off deletes the layer, so a pointer from ink() must not be kept across this call.
void ContainerBox::setInk(std::optional<QColor> splash, QColor hover) {
    if (!splash) {
        delete ink_;
        ink_ = nullptr;
        return;
    }
    if (!ink_) {
        ink_ = new InkLayer(this);
        ink_->setZ(-1);  // on the surface, under the content
        ink_->setSize(size());
    }
    ink_->setColors(*splash, hover);
    updateInkOutline();
}

void ContainerBox::setBackdropBlur(QQmlEngine* engine, std::optional<Blur> blur, const LayerEffect::Clip& shape) {
    if (!blur || !engine) {
        QObject::disconnect(blurFrames_);
        delete blur_;
        blur_ = nullptr;
        return;
    }
    if (!blur_) {
        blur_ = QmlViews::create(engine, QmlViews::styleUrl(QStringLiteral("BackdropBlur")), this);
        if (!blur_) return;
        blur_->setZ(-3);  // under the decoration
        blur_->setSize(size());
    }
    // The capture reaches three deviations past the box, so that its edges blur as the middle does.
    blurMargin_ = std::ceil(3 * std::max(blur->sigmaX, blur->sigmaY));
    blur_->setProperty("sigmaX", blur->sigmaX);
    blur_->setProperty("sigmaY", blur->sigmaY);
    blur_->setProperty("margin", blurMargin_);
    const BorderRadius& r = shape.radius;
    blur_->setProperty("radii",
                       QVector4D(float(r.topLeft), float(r.topRight), float(r.bottomRight), float(r.bottomLeft)));
    blur_->setProperty("circle", shape.circle ? 1.0 : 0.0);
    // The box moves with scrolling and layout of its ancestors: follow it every frame while blurring.
    if (!blurFrames_) {
        auto follow = [this](QQuickWindow* w) {
            QObject::disconnect(blurFrames_);
            if (w) blurFrames_ = connect(w, &QQuickWindow::afterAnimating, this, [this] { placeBackdrop(); });
        };
        // The connection has the blur item as its context, so it ends when that item is deleted.
        // On a change of window, the per-frame connection to the old window is dropped before one
        // to the new window is made.
        connect(this, &QQuickItem::windowChanged, blur_.data(), follow);
        follow(window());
    }
    placeBackdrop();
}

// Runs from afterAnimating, which Qt emits on the GUI thread before the scene is synchronized for
// rendering, so the frame about to be drawn uses the new position.
void ContainerBox::placeBackdrop() {
    if (!blur_) return;
    QQuickItem* backdrop = nullptr;
    // Starts at the box and climbs one parent at a time. At each level the siblings before the
    // current item are searched backwards, skipping hidden ones and those with a higher z, which
    // are painted above it. The first match ends both loops; reaching the root without one leaves
    // the backdrop null and the rectangle empty.
    for (QQuickItem* item = this; item && item->parentItem() && !backdrop; item = item->parentItem()) {
        const QList<QQuickItem*> siblings = item->parentItem()->childItems();
        for (qsizetype i = siblings.indexOf(item) - 1; i >= 0 && !backdrop; --i)
            if (siblings[i]->isVisible() && siblings[i]->z() <= item->z()) backdrop = siblings[i];
    }
    const QRectF area(-blurMargin_, -blurMargin_, width() + 2 * blurMargin_, height() + 2 * blurMargin_);
    const QRectF rect = backdrop ? mapRectToItem(backdrop, area) : QRectF();
    // The properties are written only when they differ, because this runs on every frame and a
    // write could cause needless repainting.
    if (blur_->property("backdrop").value<QQuickItem*>() != backdrop)
        blur_->setProperty("backdrop", QVariant::fromValue(backdrop));
    if (blur_->property("backdropRect").toRectF() != rect) blur_->setProperty("backdropRect", rect);
}

// Depends on the decoration, the box size and the layer itself, so a change of any of them has to
// end here. Without a decoration the path is empty.
void ContainerBox::updateInkOutline() {
    if (!ink_) return;
    const auto& d = background_->decoration();
    ink_->setOutline(d ? d->path(QRectF(QPointF(), size())) : QPainterPath());
}

QSizeF ContainerBox::performLayout(const LayoutConstraints& c) {
    const QSizeF s = frame_->layout(c);
    frame_->setPosition({0, 0});
    return s;
}

void ContainerBox::didLayout(QSizeF size) {
    if (blur_) {
        blur_->setSize(size);
        placeBackdrop();
    }
    background_->setBoxSize(size);
    if (foreground_) foreground_->setBoxSize(size);
    if (ink_) {
        ink_->setSize(size);
        updateInkOutline();
    }
}

}  // namespace korvel

#include "container_box.moc"
