/*
 * Paints a bottom bar whose top edge can have a cut-out for the floating button, and lays one
 * content control out in it. update() passes color, corners and notch settings to the surface and
 * keeps height and padding for the measure callback. The button is looked up in the arrange
 * callback and handed to setGuest(); from then on its moves and resizes repaint the bar, and
 * paint() works out the notch afresh from its current place.
 */
#include "controls/navigation/bottom_app_bar_control.h"

#include <QPainter>

#include "controls/navigation/destination_support.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/scaffold/scaffold_item.h"
#include "values/enums.h"
#include "values/getters.h"
#include "values/theme.h"

namespace korvel {

NotchedSurface::NotchedSurface(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void NotchedSurface::setColor(const QColor& color) {
    if (color != color_) color_ = color, update();
}

void NotchedSurface::setRadius(const BorderRadius& radius) {
    if (!(radius == radius_)) radius_ = radius, update();
}

void NotchedSurface::setNotch(std::optional<NotchedShape> shape, double margin) {
    // Nothing is compared here, so each call repaints.
    notch_ = std::move(shape);
    margin_ = margin;
    update();
}

void NotchedSurface::setGuest(QQuickItem* guest) {
    if (guest == guest_) return;
    // Without this the former button would go on repainting the bar.
    if (guest_) guest_->disconnect(this);
    guest_ = guest;
    if (guest) {
        for (auto signal :
             {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
            connect(guest, signal, this, [this] { update(); });
    }
    update();
}

QPainterPath NotchedSurface::notchPath() const {
    if (!notch_ || !guest_ || !guest_->isVisible()) return {};
    // In the bar's coordinates its top edge is y = 0: a button from -28 to 28 crosses it and cuts
    // a notch, one from -60 to -4 does not.
    const QRectF g = guest_->mapRectToItem(this, QRectF(QPointF(0, 0), guest_->size()));
    // Only a button docked over the top edge makes a notch.
    if (g.isEmpty() || g.top() > 0 || g.bottom() < 0) return {};
    // A 56 by 56 button with margin 4 gives a 64 by 64 cut, so a circular notch has radius 32.
    const QRectF cut = g.adjusted(-margin_, -margin_, margin_, margin_);
    QPainterPath path;
    if (notch_->kind == NotchedShape::Kind::Circular) {
        const double r = std::max(cut.width(), cut.height()) / 2;
        path.addEllipse(cut.center(), r, r);
    } else {
        const OutlinedShape guest = notch_->guest.value_or(OutlinedShape{OutlinedShapeType::Stadium, {}, {}, 0});
        path = guest.path(cut);
    }
    return path;
}

void NotchedSurface::paint(QPainter* painter) {
    if (!color_.isValid() || color_.alpha() == 0) return;
    QPainterPath bar = roundedRectPath(QRectF(0, 0, width(), height()), radius_);
    const QPainterPath notch = notchPath();
    if (!notch.isEmpty()) bar = bar.subtracted(notch);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(bar, color_);
}

BottomAppBarControl::BottomAppBarControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

BottomAppBarControl::~BottomAppBarControl() { content_.reset(); }

void BottomAppBarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<BottomAppBarControl>("BottomAppBarControl");
}

void BottomAppBarControl::update() {
    const Props p = props();
    const Control& c = control();
    const Theme& theme = p.theme();
    if (!box_) {
        box_ = new BarBox();
        surface_ = new NotchedSurface();
        box_->setBackground(surface_);
        setRoot(box_);
        box_->measure = [this](const LayoutConstraints& lc) {
            const double w = lc.hasBoundedWidth() ? lc.maxWidth : 0;
            const QSizeF s = lc.constrain({w, height_});
            if (!content_->widgets().empty()) {
                ControlWidget* content = content_->widgets().front();
                // The room left by the padding; the content must fill its width and may be lower
                // than its height.
                const LayoutConstraints inner = LayoutConstraints::tight(s).deflate(padding_).loosen();
                content->layout({inner.maxWidth, inner.maxWidth, 0, inner.maxHeight});
                // At height 80 with padding 12 above and below, the inner height is 56; content 24
                // high gets y = 12 + 16 = 28.
                content->setPosition({padding_.left(), padding_.top() + (inner.maxHeight - content->height()) / 2});
            }
            return s;
        };
        box_->arrange = [this](QSizeF) {
            // The floating button is placed after the bar: look for it each time the bar is laid out.
            auto* scaffold = qobject_cast<ScaffoldItem*>(host().parentItem());
            // Outside a scaffold there is no button, and a null guest leaves the bar whole.
            surface_->setGuest(scaffold ? scaffold->floatingActionButton() : nullptr);
            surface_->update();
        };
    }
    height_ = std::max(0.0, p.number("height", 80));
    padding_ = p.insets("padding", QMarginsF(16, 12, 16, 12));
    surface_->setColor(p.color("bgcolor", theme.colorScheme.surfaceContainer));
    const BorderRadius radius = p.borderRadius("border_radius").value_or(BorderRadius{});
    surface_->setRadius(radius);
    surface_->setNotch(getNotchedShape(c, &theme), std::max(0.0, p.number("notch_margin", 4)));
    // Clipping: anti-aliased by default with a radius; the content is clipped to the bar's box.
    const ClipBehavior clip =
        p.enumeration("clip_behavior", radius.isZero() ? ClipBehavior::None : ClipBehavior::AntiAlias);
    box_->setClip(clip != ClipBehavior::None);
    ControlWidget* content = content_->buildWidget(c, "content", box_);
    box_->setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
    // Height and padding are plain fields, so a layout has to be asked for to apply them.
    box_->markNeedsLayout();
}

}  // namespace korvel
