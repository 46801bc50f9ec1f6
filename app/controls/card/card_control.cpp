/*
 * Builds a card from a style library surface, a content frame laid out inside a margin, and an
 * outline that can be painted over the content. CardControl::update resolves the values, most of
 * them from the control first and the card theme second, and hands them to the CardBox and to the
 * surface. CardBox lays out only the content frame; the surface and the outline item are no layout
 * children, so placeSurface fits them to the frame. That fitting depends on the shape, the border
 * side, the surface item and the frame's size, so it runs after each of them is set and after
 * layout.
 */
#include "controls/card/card_control.h"

#include "controls/container/container_box.h"
#include "controls/container/decoration_item.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/color.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/numbers.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

constexpr double kDefaultMargin = 4;

// Elevated leaves the switch for the last return, which also serves a value outside the enum, so
// the name is never empty.
QString surfaceName(CardVariant variant) {
    switch (variant) {
        case CardVariant::Filled: return QStringLiteral("FilledCardSurface");
        case CardVariant::Outlined: return QStringLiteral("OutlinedCardSurface");
        case CardVariant::Elevated: break;
    }
    return QStringLiteral("CardSurface");
}

}  // namespace

CardBox::CardBox(QQuickItem* parent) : LayoutItem(parent), frame_(new ContentFrame(this)) {
    setLayoutChildren({frame_});
}

void CardBox::setForegroundBorder(const std::optional<BorderSide>& side) {
    borderSide_ = side;
    placeSurface();
}

// Must be called again whenever the style view makes a new item, although the pointer stays the
// same: the new item still needs its z below the frame (which has z 0) and its place. A view
// without an item is only remembered.
void CardBox::setSurface(StyleView* surface) {
    surface_ = surface;
    if (QQuickItem* item = this->surface()) {
        item->setZ(-1);
        placeSurface();
    }
}

void CardBox::setMargin(const QMarginsF& margin) {
    if (margin != margin_) margin_ = margin, markNeedsLayout();
}

void CardBox::setShape(const std::optional<OutlinedShape>& shape) {
    shape_ = shape;
    placeSurface();
}

// The margin is taken off the constraints before the frame sees them and added back to the result:
// with margins of 4, a frame of 100 x 50 sits at (4, 4) in a card of 108 x 58. The last constrain
// keeps the card within its limits even when the margins alone exceed them.
QSizeF CardBox::performLayout(const LayoutConstraints& c) {
    const QSizeF s = frame_->layout(c.deflate(margin_));
    frame_->setPosition({margin_.left(), margin_.top()});
    return c.constrain({s.width() + margin_.left() + margin_.right(), s.height() + margin_.top() + margin_.bottom()});
}

void CardBox::didLayout(QSizeF) { placeSurface(); }

// Before the first layout the frame has no size yet, so a radius computed then is provisional;
// didLayout repeats the work with the real size.
void CardBox::placeSurface() {
    QQuickItem* surface = this->surface();
    if (!surface) return;
    surface->setPosition(frame_->position());
    surface->setSize(frame_->size());
    const double half = std::min(frame_->width(), frame_->height()) / 2;
    std::optional<double> radius;
    if (shape_) {
        switch (shape_->type) {
            case OutlinedShapeType::Stadium:
            case OutlinedShapeType::Circle: radius = half; break;
            // Other shapes give the surface one radius, taken from the top left corner and limited
            // to half the shorter side: in a 200 x 60 frame, 40 becomes 30.
            default: radius = std::min(shape_->radius.topLeft, half); break;
        }
    }
    // This comes before the border is built, because the border reads the radius back from the
    // surface. With no shape the override is empty, and what is read back is the radius the
    // surface uses by itself.
    surface_->override("cornerRadius", radius);
    std::optional<BoxDecoration> border;
    if (borderSide_ && borderSide_->visible()) {
        border.emplace();
        border->border = Border{borderSide_, borderSide_, borderSide_, borderSide_};
        border->borderRadius = BorderRadius::all(surface->property("cornerRadius").toDouble());
    }
    // The item painting the outline is made for the first card that has one.
    if (!border_ && !border) return;
    if (!border_) {
        border_ = new DecorationItem(this);
        border_->setZ(2);
    }
    border_->setBoxOrigin(frame_->position());
    // An empty decoration clears an outline shown earlier; the item itself is kept for later use.
    border_->setDecoration(border);
    border_->setBoxSize(frame_->size());
}

CardControl::CardControl(ControlWidget& host) : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

// Defined here, where ChildWidgets is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CardControl::~CardControl() = default;

void CardControl::registerRenderer() { KorvelCoreExtension::registerRenderer<CardControl>("CardControl"); }

void CardControl::update() {
    const Props p = props();
    const Theme& theme = p.theme();
    const ComponentTheme& cardTheme = theme.component(Component::Card);
    if (!box_) {
        box_ = new CardBox();
        setRoot(box_);
    }
    ControlWidget* child = content_->buildWidget(control(), "content", box_->frame());
    box_->frame()->setLayoutChildren(child ? std::vector<LayoutItem*>{child} : std::vector<LayoutItem*>{});

    // Control values over the card theme over the variant's defaults.
    const auto fromTheme = [&](auto value, const char* key) {
        using T = typename decltype(value)::value_type;
        // The key is looked up only when the control gave no value. If the theme has none either,
        // the result stays empty and the surface keeps its own default.
        if (!value)
            if (const T* t = cardTheme.get<T>(key)) value = *t;
        return value;
    };
    const CardVariant variant = p.enumeration("variant", CardVariant::Elevated);
    const std::optional<QColor> color = fromTheme(p.color("bgcolor"), "color");
    const std::optional<QColor> shadowColor = fromTheme(p.color("shadow_color"), "shadow_color");
    const std::optional<double> elevation = fromTheme(p.number("elevation"), "elevation");
    const std::optional<OutlinedShape> shape = fromTheme(p.shape("shape"), "shape");
    std::optional<ClipBehavior> clip = p.enumeration<ClipBehavior>("clip_behavior");
    if (!clip) clip = cardTheme.enumValue<ClipBehavior>("clip_behavior");
    // A "margin" of the control is applied by the common wrappers; the card's own margin stands in
    // for it only when the control has none.
    QMarginsF margin(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    if (const QMarginsF* t = cardTheme.get<QMarginsF>("margin")) margin = *t;
    box_->setMargin(p.has("margin") ? QMarginsF() : margin);
    box_->frame()->setClipContent(clip.value_or(ClipBehavior::None) != ClipBehavior::None);
    // The content is clipped to the card's corners (12 px by default) with a mask.
    std::optional<LayerEffect::Clip> clipShape;
    if (clip.value_or(ClipBehavior::None) != ClipBehavior::None) {
        clipShape = LayerEffect::Clip{BorderRadius::all(12), false};
        if (shape && shape->type == OutlinedShapeType::Circle) clipShape = LayerEffect::Clip{{}, true};
        // The frame's size is not known here, so a stadium asks for a radius far beyond half of
        // any realistic side.
        if (shape && shape->type == OutlinedShapeType::Stadium) clipShape->radius = BorderRadius::all(1e6);
        if (shape && shape->type != OutlinedShapeType::Circle && shape->type != OutlinedShapeType::Stadium)
            clipShape->radius = shape->radius;
    }
    box_->frame()->setClipShape(context().engine(), clipShape);

    // The surface is made again only when the variant changes; overrides that go away give the
    // properties back to the theme.
    const QString name = surfaceName(variant);
    if (!surface_ || surface_.name() != name) {
        // The bare surface: the card's content is laid out by the box, so no control is made around it.
        surface_.create(context().engine(), name, themeObject(), box_);
        // The item was just created, so the box has to stack and place it; the overrides below are
        // then applied to the new item as well.
        box_->setSurface(&surface_);
    }
    surface_.setTheme(themeObject());
    surface_.set("enabled", !control().disabled());
    surface_.override("containerColor", color);
    surface_.override("shadowColor", shadowColor);
    // A negative elevation is raised to 0, while a missing one stays empty so that the surface's
    // own elevation shows.
    surface_.override("elevation", elevation ? std::optional<double>(std::max(0.0, *elevation)) : std::nullopt);

    // The outline: the shape's side, or the outlined variant's own; painted over the content unless
    // "show_border_on_foreground" is false.
    const bool onTop = p.flag("show_border_on_foreground", true);
    std::optional<BorderSide> side;
    if (shape && shape->side)
        side = shape->side;
    else if (variant == CardVariant::Outlined)
        side = BorderSide{theme.colorScheme.outlineVariant, 1};
    std::optional<QColor> outlineColor;
    std::optional<double> outlineWidth;
    // With the outline on top, the surface's own outline is made transparent with width 0, or it
    // would be drawn twice. With it below, a visible side of the shape is handed to the surface,
    // and an invisible one hides the surface's outline. An outlined card without a shape side and
    // with the flag off gets no override, so the surface draws its own outline.
    if (side && (onTop || (shape && shape->side))) {
        const bool drawn = !onTop && side->visible();
        outlineColor = drawn ? side->color : QColor(Qt::transparent);
        outlineWidth = drawn ? side->width : 0.0;
    }
    surface_.override("outlineColor", outlineColor);
    surface_.override("outlineWidth", outlineWidth);
    box_->setForegroundBorder(onTop ? side : std::nullopt);
    box_->setShape(shape);
}

}  // namespace korvel
