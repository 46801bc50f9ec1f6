#include "controls/card/card_control.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVector4D>

#include "controls/container/container_box.h"
#include "controls/container/decoration_item.h"
#include "controls/style/style_module.h"
#include "protocol/debug_print.h"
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

const char* surfaceFile(const std::string& variant) {
    if (variant == "filled") return "FilledCard.qml";
    if (variant == "outlined") return "OutlinedCard.qml";
    return "Card.qml";
}

// A card surface of the style library, with its required theme set at creation.
QQuickItem* createSurface(QQmlEngine* engine, const QString& file, QObject* theme) {
    if (!engine) return nullptr;
    static QHash<QPair<QQmlEngine*, QString>, QQmlComponent*> cache;
    const auto key = qMakePair(engine, file);
    QQmlComponent* component = cache.value(key);
    if (!component) {
        registerStyleModule(*engine);
        component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Korvel/Style/") + file),
                                      QQmlComponent::PreferSynchronous, engine);
        QObject::connect(engine, &QObject::destroyed, [key] { cache.remove(key); });
        cache.insert(key, component);
    }
    if (component->isError()) {
        debugPrint("Card: " + component->errorString().toStdString());
        return nullptr;
    }
    QObject* object = component->createWithInitialProperties({{QStringLiteral("theme"), QVariant::fromValue(theme)}},
                                                             engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

// The elevation shadow inside the card's background.
QQuickItem* findShadow(QQuickItem* item) {
    if (!item) return nullptr;
    if (item->property("shadowColor").isValid() && item->property("elevation").isValid()) return item;
    for (QQuickItem* c : item->childItems())
        if (QQuickItem* s = findShadow(c)) return s;
    return nullptr;
}

}  // namespace

CardBox::CardBox(QQuickItem* parent)
    : LayoutItem(parent), frame_(new ContentFrame(this)), border_(new DecorationItem(this)) {
    border_->setZ(2);
    setLayoutChildren({frame_});
}

void CardBox::setForegroundBorder(const std::optional<BorderSide>& side) {
    borderSide_ = side;
    placeSurface();
}

void CardBox::setSurface(QQuickItem* surface) {
    if (surface_ == surface) return;
    delete surface_;
    surface_ = surface;
    if (surface_) {
        surface_->setParentItem(this);
        surface_->setParent(this);
        surface_->setZ(-1);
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

QSizeF CardBox::performLayout(const LayoutConstraints& c) {
    const QSizeF s = frame_->layout(c.deflate(margin_));
    frame_->setPosition({margin_.left(), margin_.top()});
    return c.constrain({s.width() + margin_.left() + margin_.right(), s.height() + margin_.top() + margin_.bottom()});
}

void CardBox::didLayout(QSizeF) { placeSurface(); }

void CardBox::placeSurface() {
    if (!surface_) return;
    surface_->setPosition(frame_->position());
    surface_->setSize(frame_->size());
    const double half = std::min(frame_->width(), frame_->height()) / 2;
    if (shape_) {
        switch (shape_->type) {
            case OutlinedShapeType::Stadium:
            case OutlinedShapeType::Circle: surface_->setProperty("cornerRadius", half); break;
            default: surface_->setProperty("cornerRadius", std::min(shape_->radius.topLeft, half)); break;
        }
    }
    std::optional<BoxDecoration> border;
    if (borderSide_ && borderSide_->visible()) {
        border.emplace();
        border->border = Border{borderSide_, borderSide_, borderSide_, borderSide_};
        border->borderRadius = BorderRadius::all(surface_->property("cornerRadius").toDouble());
    }
    border_->setBoxOrigin(frame_->position());
    border_->setDecoration(border);
    border_->setBoxSize(frame_->size());
}

CardControl::CardControl(ControlWidget& host) : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

CardControl::~CardControl() = default;

void CardControl::registerRenderer() { KorvelCoreExtension::registerRenderer<CardControl>("CardControl"); }

void CardControl::update() {
    const Control& c = control();
    const Theme& theme = host().theme();
    const ComponentTheme& cardTheme = theme.component(Component::Card);
    if (!box_) {
        box_ = new CardBox();
        setRoot(box_);
    }
    ControlWidget* child = content_->buildWidget(c, "content", box_->frame());
    box_->frame()->setLayoutChildren(child ? std::vector<LayoutItem*>{child} : std::vector<LayoutItem*>{});

    // Control values over the card theme over the variant's defaults.
    const std::string variant = toLowerAscii(c.getString("variant", "elevated"));
    std::optional<QColor> color = parseColor(c.property("bgcolor"), &theme);
    if (!color)
        if (const QColor* t = cardTheme.get<QColor>("color")) color = *t;
    std::optional<QColor> shadowColor = parseColor(c.property("shadow_color"), &theme);
    if (!shadowColor)
        if (const QColor* t = cardTheme.get<QColor>("shadow_color")) shadowColor = *t;
    std::optional<double> elevation = parseDouble(c.property("elevation"));
    if (!elevation)
        if (const double* t = cardTheme.get<double>("elevation")) elevation = *t;
    std::optional<OutlinedShape> shape = parseShape(c.property("shape"), &theme);
    if (!shape)
        if (const OutlinedShape* t = cardTheme.get<OutlinedShape>("shape")) shape = *t;
    std::optional<ClipBehavior> clip = parseEnum<ClipBehavior>(c.property("clip_behavior"));
    if (!clip) clip = cardTheme.enumValue<ClipBehavior>("clip_behavior");
    // A "margin" of the control is applied by the common wrappers; the card's own margin stands in
    // for it only when the control has none.
    QMarginsF margin(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    if (const QMarginsF* t = cardTheme.get<QMarginsF>("margin")) margin = *t;
    box_->setMargin(c.has("margin") ? QMarginsF() : margin);
    box_->frame()->setClipContent(clip.value_or(ClipBehavior::None) != ClipBehavior::None);

    // The surface is made again when the variant or the set of overridden properties changes, so that
    // properties no longer overridden return to their theme bindings.
    const bool onTop = c.getBool("show_border_on_foreground", true);
    const std::string key = variant + (onTop ? "t" : "") + (color ? "c" : "") + (shadowColor ? "s" : "") +
                            (elevation ? "e" : "") + (shape ? "h" : "") + (shape && shape->side ? "b" : "");
    ThemeObject* themeObject = host().themeObject();
    if (!box_->surface() || key != surfaceKey_) {
        surfaceKey_ = key;
        QQuickItem* surface = createSurface(context().engine(), QString::fromLatin1(surfaceFile(variant)), themeObject);
        if (surface) {
            surface->setAcceptedMouseButtons(Qt::NoButton);
            surface->setAcceptHoverEvents(false);
            surface->setProperty("hoverEnabled", false);
            surface->setProperty("padding", 0);
        }
        box_->setSurface(surface);
    }
    QQuickItem* surface = box_->surface();
    if (!surface) throw KorvelError("Card style is not available");
    if (surface->property("theme").value<QObject*>() != themeObject)
        surface->setProperty("theme", QVariant::fromValue<QObject*>(themeObject));
    if (color) surface->setProperty("containerColor", *color);
    if (elevation) surface->setProperty("elevation", std::max(0.0, *elevation));
    // The outline: the shape's side, or the outlined variant's own; painted over the content unless
    // "show_border_on_foreground" is false.
    std::optional<BorderSide> side;
    if (shape && shape->side)
        side = shape->side;
    else if (variant == "outlined")
        side = BorderSide{theme.colorScheme.outlineVariant, 1};
    if (side && (onTop || (shape && shape->side))) {
        surface->setProperty("outlineColor", onTop || !side->visible() ? QColor(Qt::transparent) : side->color);
        surface->setProperty("outlineWidth", onTop || !side->visible() ? 0.0 : side->width);
    }
    box_->setForegroundBorder(onTop ? side : std::nullopt);
    if (shadowColor)
        if (QQuickItem* shadow = findShadow(surface))
            shadow->setProperty("shadowColor", QVector4D(float(shadowColor->redF()), float(shadowColor->greenF()),
                                                         float(shadowColor->blueF()), float(shadowColor->alphaF())));
    box_->setShape(shape);
}

}  // namespace korvel
