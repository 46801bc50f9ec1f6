/*
 * Draws a round box as three stacked items: a painted background, a centred child and a painted
 * foreground. update() reads the properties, sets the diameter range and the fill, puts the
 * content either into the background layer as text or into the child box as a control, and then
 * starts the picture loads. Pictures may arrive later, so each layer has a remembered request that
 * tells a current result from an outdated one. The layers repaint only when a value really
 * changes, which keeps repeated updates cheap.
 */
#include "controls/avatar/circle_avatar_control.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/image/build_image.h"
#include "protocol/qt_text.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/images/image_painting.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

constexpr double kDefaultRadius = 20;

// Lays out its one child loosely and centres it.
class CenterBox : public LayoutItem {
public:
    using LayoutItem::LayoutItem;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        // AvatarBox passes tight constraints, so the biggest size is exactly the size of the
        // avatar.
        const QSizeF size = c.biggest();
        for (LayoutItem* child : layoutChildren()) {
            const QSizeF s = child->layout(c.loosen());
            child->setPosition({(size.width() - s.width()) / 2, (size.height() - s.height()) / 2});
        }
        return size;
    }
};

}  // namespace

AvatarLayer::AvatarLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The foreground layer lies over the content, so it must let mouse presses through to it.
    setAcceptedMouseButtons(Qt::NoButton);
    setFillColor(Qt::transparent);
    setAntialiasing(true);
}

void AvatarLayer::setFill(const QColor& color) {
    if (color != fill_) fill_ = color, update();
}

void AvatarLayer::setImage(DecodedImagePtr image) {
    // Compares the pointers, not the pixels: the same decoded image set again costs no repaint.
    if (image != image_) image_ = std::move(image), update();
}

void AvatarLayer::setText(const QString& text, const QFont& font, const QColor& color) {
    if (text == text_ && font == font_ && color == textColor_) return;
    text_ = text, font_ = font, textColor_ = color;
    update();
}

// Paints from back to front: fill, picture, text. Initials therefore stay visible over a
// background picture, while the foreground layer, a separate item, covers them.
void AvatarLayer::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    if (box.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(box);
    if (fill_.alpha() > 0) painter->fillPath(circle, fill_);
    if (image_ && !image_->svg && !image_->image.isNull()) {
        // The clip keeps the picture inside the circle; restoring the painter afterwards leaves
        // the text unclipped.
        painter->save();
        painter->setClipPath(circle);
        paintFittedImage(*painter, box, image_->image, BoxFit::Cover, Alignment::center(), ImageRepeat::NoRepeat, true);
        painter->restore();
    }
    if (!text_.isEmpty()) {
        painter->setFont(font_);
        painter->setPen(textColor_);
        painter->drawText(box, Qt::AlignCenter, text_);
    }
}

AvatarBox::AvatarBox(QQuickItem* parent)
    : LayoutItem(parent),
      background_(new AvatarLayer()),
      contentParent_(new CenterBox()),
      foreground_(new AvatarLayer()) {
    background_->setParentItem(this);
    setLayoutChildren({contentParent_});
    foreground_->setParentItem(this);
    // The z values fix the stacking, with the content at the default 0 between the two layers.
    foreground_->setZ(1);
    background_->setZ(-1);
}

void AvatarBox::setContent(LayoutItem* content) {
    contentParent_->setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

void AvatarBox::setDiameters(double min, double max) {
    if (min == min_ && max == max_) return;
    min_ = min, max_ = max;
    markNeedsLayout();
}

// Takes the largest square that the diameter range and the parent allow. With diameters 0 to 100
// in a loose 80 by 60 space, the biggest size is 80 by 60, the shorter side gives 60, and the
// avatar becomes 60 by 60.
QSizeF AvatarBox::performLayout(const LayoutConstraints& c) {
    const LayoutConstraints own = LayoutConstraints{min_, max_, min_, max_}.enforce(c);
    // Without a bound in both directions there is no biggest size to take, so the minimum diameter
    // decides.
    QSizeF s = own.hasBoundedWidth() && own.hasBoundedHeight() ? own.biggest() : own.smallest();
    const double d = std::min(s.width(), s.height());
    // The parent's constraints win over the square: a tight 80 by 60 stays 80 by 60, and the
    // layers then paint an ellipse.
    s = own.constrain({d, d});
    contentParent_->layout(LayoutConstraints::tight(s));
    contentParent_->setPosition({0, 0});
    for (AvatarLayer* layer : {background_, foreground_}) {
        layer->setPosition({0, 0});
        layer->setSize(s);
    }
    return s;
}

CircleAvatarControl::CircleAvatarControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

CircleAvatarControl::~CircleAvatarControl() = default;

void CircleAvatarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CircleAvatarControl>("CircleAvatarControl");
}

void CircleAvatarControl::loadLayer(AvatarLayer* layer, std::optional<ImageRequest>& current, const Value& src,
                                    const char* which) {
    // No source is a normal state: the picture goes away without an event.
    if (src.isNil()) {
        current.reset();
        layer->setImage(nullptr);
        return;
    }
    const ImageSourceRequest read = readImageSource(src, context().assets());
    if (!read.request) {
        if (current || layer->image()) control().triggerEvent("image_error", Value(which));
        current.reset();
        layer->setImage(nullptr);
        return;
    }
    // The request is kept after a failure too, so further updates with the same source neither
    // load it again nor repeat the event.
    if (current == read.request) return;
    // Must be set before the load starts, because the callback compares against it, even when it
    // runs at once. The old picture is removed now and does not stay while the new one loads.
    current = read.request;
    layer->setImage(nullptr);
    std::weak_ptr<Control> weak = controlPtr();
    const ImageRequest request = *read.request;
    auto done = [this, layer, &current, request, weak, which](const ImageResult& r) {
        // If the source changed from A to B while A was loading, A's result ends here, without a
        // picture or an event.
        if (current != request) return;
        // The layer paints raster images only, so a vector image counts as a failure even when it
        // loaded.
        if (r.ok() && !r.image->svg) {
            layer->setImage(r.image);
            return;
        }
        if (auto c = weak.lock()) c->triggerEvent("image_error", Value(which));
    };
    // A result that is available immediately is returned and goes through the same callback.
    if (auto r = ImageLoader::instance().load(request, this, done)) done(*r);
}

void CircleAvatarControl::update() {
    const Props p = props();
    const Theme& theme = p.theme();
    if (!box_) {
        box_ = new AvatarBox();
        setRoot(box_);
    }
    const std::optional<double> radius = p.number("radius");
    const std::optional<double> minRadius = p.number("min_radius"), maxRadius = p.number("max_radius");
    // The box works in diameters, hence the factor 2. A given radius sets both ends, so 30 gives
    // exactly 60 and the other two are ignored. With only min_radius 10 the range is 20 to
    // unbounded; with only max_radius 50 it is 0 to 100. Negative values become 0.
    if (!radius && !minRadius && !maxRadius)
        box_->setDiameters(2 * kDefaultRadius, 2 * kDefaultRadius);
    else
        box_->setDiameters(2 * std::max(0.0, radius.value_or(minRadius.value_or(0))),
                           2 * std::max(0.0, radius.value_or(maxRadius.value_or(kUnbounded))));

    const QColor fill = p.color("bgcolor").value_or(theme.colorScheme.primaryContainer);
    const QColor foreground = p.color("color").value_or(theme.colorScheme.onPrimaryContainer);
    box_->background()->setFill(fill);

    const Value& content = p.raw("content");
    if (content.isString()) {
        QFont font = themeObject() ? themeObject()->property("titleMedium").value<QFont>() : QFont();
        // Takes the child control of an earlier update out of the layout before it is cleared.
        box_->setContent(nullptr);
        content_->clear();
        box_->background()->setText(toQString(content.asString()), font, foreground);
    } else {
        // Removes initials left from an earlier update, which would otherwise show behind the
        // control.
        box_->background()->setText({}, {}, {});
        box_->setContent(content_->buildWidget(control(), "content", box_->contentParent()));
    }
    loadLayer(box_->background(), backgroundRequest_, p.raw("background_image_src"), "background");
    loadLayer(box_->foreground(), foregroundRequest_, p.raw("foreground_image_src"), "foreground");
}

}  // namespace korvel
