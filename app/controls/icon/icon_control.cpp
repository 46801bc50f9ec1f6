/*
 * Draws one font glyph with optional blurred shadows and works out its look from the control's
 * properties and the icon theme. Each update() resolves size, color, shadows, font and text, then
 * hands them to a box that is created on the first update and kept. The box takes the size for
 * layout, while the painted item inside it takes the rest and repaints only if something changed.
 * Without a usable icon the text stays empty: nothing is painted, but the box keeps its extent.
 */
#include "controls/icon/icon_control.h"

#include <QPainter>

#include "rendering/control_widget.h"
#include "rendering/images/image_painting.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/getters.h"
#include "values/theme.h"

namespace korvel {

namespace {

constexpr double kDefaultIconSize = 24;
constexpr double kBoldWeight = 600;

}  // namespace

GlyphItem::GlyphItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Presses pass through the glyph to whatever lies around or behind it.
    setAcceptedMouseButtons(Qt::NoButton);
    setFillColor(Qt::transparent);
    setAntialiasing(true);
}

void GlyphItem::setGlyph(const QString& text, const QFont& font, const QColor& color, std::vector<BoxShadow> shadows,
                         bool mirror) {
    // Repainting means blurring every shadow again, so equal values return early. A new field that
    // affects painting must join this comparison, or its changes won't show.
    if (text == text_ && font == font_ && color == color_ && shadows == shadows_ && mirror == mirror_) return;
    text_ = text, font_ = font, color_ = color, shadows_ = std::move(shadows), mirror_ = mirror;
    update();
}

void GlyphItem::paint(QPainter* painter) {
    if (text_.isEmpty()) return;
    const QRectF box = boundingRect();
    painter->save();
    if (mirror_) {
        // Together the two calls map x to width - x: in a box 24 wide, a point at 4 lands at 20.
        painter->translate(box.width(), 0);
        painter->scale(-1, 1);
    }
    painter->setFont(font_);
    for (const BoxShadow& shadow : shadows_) {
        // The glyph's shape in the shadow's color, blurred, behind the glyph.
        const double pad = std::ceil(3 * shadow.blurSigma()) + 1;
        // The margin leaves room for the blur to fade out: a sigma of 2 gives a pad of 7, so a 24
        // by 24 box gets a 38 by 38 layer.
        QImage layer(QSize(int(box.width() + 2 * pad), int(box.height() + 2 * pad)),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it must be cleared before drawing.
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the blur works on the layer's pixels.
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.setFont(font_);
            lp.setPen(shadow.color);
            lp.drawText(box.translated(pad, pad), Qt::AlignCenter, text_);
        }
        blurImage(layer, shadow.blurSigma(), shadow.blurSigma());
        // Subtracting the pad undoes the shift used when drawing into the layer: with a pad of 7
        // and an offset of (0, 2) the image goes to (-7, -5), which puts the shadow's box at (0,
        // 2).
        painter->drawImage(shadow.offset - QPointF(pad, pad), layer);
    }
    painter->setPen(color_);
    painter->drawText(box, Qt::AlignCenter, text_);
    painter->restore();
}

GlyphBox::GlyphBox(QQuickItem* parent) : LayoutItem(parent), glyph_(new GlyphItem(this)) {}

void GlyphBox::setExtent(double size) {
    if (size != size_) size_ = size, markNeedsLayout();
}

// The glyph item gets the constrained size, so it fills the box; the font size is not touched, and
// the text is centred in whatever room results.
QSizeF GlyphBox::performLayout(const LayoutConstraints& c) {
    const QSizeF s = c.constrain({size_, size_});
    glyph_->setSize(s);
    return s;
}

IconControl::IconControl(ControlWidget& host) : ControlRenderer(host) { registerIconFonts(); }

void IconControl::registerRenderer() { KorvelCoreExtension::registerRenderer<IconControl>("IconControl"); }

void IconControl::update() {
    const Props p = props();
    const ComponentTheme& iconTheme = p.theme().component(Component::Icon);
    if (!box_) {
        box_ = new GlyphBox();
        setRoot(box_);
    }
    // The control's own value wins, then the theme's, then the default.
    const auto themed = [&](std::optional<double> v, const char* key, double def) {
        if (v) return *v;
        const double* t = iconTheme.get<double>(key);
        return t ? *t : def;
    };
    const double size = std::max(0.0, themed(p.number("size"), "size", kDefaultIconSize));
    QColor color = p.color("color").value_or([&] {
        const QColor* t = iconTheme.get<QColor>("color");
        return t ? *t : p.theme().colorScheme.onSurface;
    }());
    // The theme's opacity multiplies the alpha, so 0.5 on an opaque color gives 0.5. It is skipped
    // when the control has its own "color".
    if (const double* opacity = iconTheme.get<double>("opacity"); opacity && !p.has("color"))
        color.setAlphaF(float(color.alphaF() * std::clamp(*opacity, 0.0, 1.0)));
    std::vector<BoxShadow> shadows = getBoxShadows(control(), "shadows").value_or(std::vector<BoxShadow>{});
    // Tests for the property and not for an empty list, so a control that gives an empty list
    // turns the theme's shadows off.
    if (!p.has("shadows"))
        if (const auto* t = iconTheme.get<std::vector<BoxShadow>>("shadows")) shadows = *t;

    std::optional<IconData> icon = parseIconData(p.raw("icon"), context().iconResolvers());
    QString text;
    QFont font;
    if (icon) {
        IconFont face = icon->font;
        const std::optional<double> fill = p.number("fill") ? p.number("fill") : [&]() -> std::optional<double> {
            const double* t = iconTheme.get<double>("fill");
            return t ? std::optional<double>(*t) : std::nullopt;
        }();
        // Only the filled and outlined Material faces are swapped, at a threshold of 0.5: 0.5
        // picks the filled one and 0.4 the outlined one. Other faces ignore the fill.
        if (fill && icon->set == IconSet::Material && (face == IconFont::Filled || face == IconFont::Outlined))
            face = *fill >= 0.5 ? IconFont::Filled : IconFont::Outlined;
        font.setFamily(iconFontFamily(face));
        // Qt needs a pixel size above zero, so a size of 0 still sets 1 here; 23.5 rounds to 24.
        font.setPixelSize(std::max(1, int(std::lround(size))));
        font.setHintingPreference(QFont::PreferNoHinting);
        if (themed(p.number("weight"), "weight", 400) >= kBoldWeight) font.setWeight(QFont::Bold);
        text = icon->text();
    }
    box_->setExtent(size);
    // The icon is tested before its mirror flag is read, as it may be absent; mirroring also needs
    // a right-to-left host.
    box_->glyph()->setGlyph(text, font, color, std::move(shadows), icon && icon->mirrorInRtl && host().isRightToLeft());
}

}  // namespace korvel
