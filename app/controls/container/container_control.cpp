/*
 * Turns the properties of a container control into the state of its ContainerBox: content,
 * decoration, padding, alignment, clipping, effects and pointer input. Each update parses the
 * properties afresh. Without an animation, padding, alignment and decoration go straight to the
 * box; with one, they become the target of an ImplicitAnimation whose steps arrive in
 * applyAnimated. Gestures travel the other way, from the recognizer through onGesture to events of
 * the control. The recognizer, the animation and the blend state are made only when first needed.
 */
#include "controls/container/container_control.h"

#include "controls/container/container_box.h"
#include "controls/container/decoration_item.h"
#include "controls/container/decoration_lerp.h"
#include "controls/container/ink_layer.h"
#include "controls/gesture/gesture_recognizer.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/implicit_animation.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "services/link_opener.h"
#include "values/animation.h"
#include "values/enums.h"
#include "values/mouse_cursor.h"
#include "values/theme.h"

namespace korvel {

namespace {

// The space a border takes inside the box: each side's width inside the edge.
QMarginsF borderInsets(const std::optional<Border>& border) {
    if (!border) return {};
    auto inset = [](const std::optional<BorderSide>& s) {
        return s && s->visible() ? s->width * (1 - (1 + s->strokeAlign) / 2) : 0.0;
    };
    return {inset(border->left), inset(border->top), inset(border->right), inset(border->bottom)};
}

}  // namespace

ContainerControl::ContainerControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

// The box holds a plain pointer to the recognizer owned here, so it is detached before the members
// are destroyed.
ContainerControl::~ContainerControl() {
    if (box_) box_->setRecognizer(nullptr);
}

void ContainerControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ContainerControl>("ContainerControl");
}

void ContainerControl::update() {
    const Control& c = control();
    const Theme& theme = host().theme();
    const AssetContext& assets = context().assets();
    if (!box_) {
        box_ = new ContainerBox();
        filter_ = std::make_unique<LayerEffect>(*box_);
        // The callbacks are set once, while setInk makes and deletes the ink layer as properties
        // change, so each one asks the box for the current layer.
        box_->onPressed = [this](const PointerSample& s) {
            if (box_->ink()) box_->ink()->press(s.local);
        };
        box_->onReleased = [this](const PointerSample&) {
            if (box_->ink()) box_->ink()->release();
        };
        box_->onCanceled = [this] {
            if (box_->ink()) box_->ink()->cancel();
        };
        box_->onHovered = [this](bool hovered) {
            if (box_->ink()) box_->ink()->setHovered(hovered);
        };
        setRoot(box_);
    }

    ControlWidget* child = content_->buildWidget(c, "content", box_->frame());
    box_->frame()->setLayoutChildren(child ? std::vector<LayoutItem*>{child} : std::vector<LayoutItem*>{});

    // Decoration.
    BoxDecoration d;
    d.color = parseColor(c.property("bgcolor"), &theme);
    d.gradient = parseGradient(c.property("gradient"), &theme);
    d.image = parseDecorationImage(c.property("image"), assets, &theme);
    d.border = parseBorder(c.property("border"), &theme, theme.colorScheme.primary);
    d.shape = parseEnum<BoxShape>(c.property("shape"), BoxShape::Rectangle);
    const std::optional<BorderRadius> radius = parseBorderRadius(c.property("border_radius"));
    // A circle takes no corner radii. The parsed radius is still kept in its own variable, since
    // the default for clipping below depends on it.
    if (d.shape != BoxShape::Circle) d.borderRadius = radius;
    d.shadows = parseBoxShadows(c.property("shadow"), &theme).value_or(std::vector<BoxShadow>{});
    if (d.color || d.gradient) d.blendMode = parseEnum<BlendMode>(c.property("blend_mode"));
    // A radius or a circle alone counts as a decoration although it paints nothing by itself,
    // because the ink takes its outline from the decoration. Reading radius here is valid, as
    // borderRadius is set only from it.
    const bool decorated = d.color || d.gradient || d.image || d.border || !d.shadows.empty() ||
                           (d.borderRadius && !radius->isZero()) || d.shape == BoxShape::Circle;
    std::optional<BoxDecoration> decoration = decorated ? std::optional<BoxDecoration>(d) : std::nullopt;
    box_->setForegroundDecoration(parseBoxDecoration(c.property("foreground_decoration"), assets, &theme));

    // The border's inner part is added to the padding, so that content does not lie under the
    // border: a padding of 10 with a centered border of width 4 gives 12 on each side. The default
    // passed to the parser makes value() valid.
    padding_ = parseEdgeInsets(c.property("padding"), QMarginsF()).value() + borderInsets(d.border);
    alignment_ = parseAlignment(c.property("alignment"));
    // A given radius turns clipping on unless the control says otherwise.
    const ClipBehavior clip =
        parseEnum<ClipBehavior>(c.property("clip_behavior"), radius ? ClipBehavior::AntiAlias : ClipBehavior::None);
    box_->frame()->setClipContent(clip != ClipBehavior::None);
    // Rounded corners and circles clip with a mask; a rectangle needs none.
    std::optional<LayerEffect::Clip> clipShape;
    if (clip != ClipBehavior::None && d.shape == BoxShape::Circle)
        clipShape = LayerEffect::Clip{{}, true};
    else if (clip != ClipBehavior::None && radius && !radius->isZero())
        clipShape = LayerEffect::Clip{*radius, false};
    box_->frame()->setClipShape(context().engine(), clipShape);
    const bool ignoreInput = c.getBool("ignore_interactions");
    box_->frame()->setIgnoreInput(ignoreInput);

    // Animated values: padding, alignment and the decoration (fill, gradient, border, radii, shadows);
    // size and margin are moved by the common wrappers with the same animation.
    const auto anim = parseAnimation(c.property("animate"));
    // A decoration is no list of numbers, so it is animated through a counter: each new target
    // raises generation by one, the animation moves its seventh value towards it, and
    // applyAnimated turns the progress into a blend factor.
    if (anim) {
        const bool fresh = !animation_;
        if (fresh) {
            blend_ = std::make_unique<DecorationBlend>();
            // The callback holds the control weakly, so it neither keeps the control alive nor
            // reaches it after its end.
            std::weak_ptr<Control> weak = controlPtr();
            animation_ =
                std::make_unique<ImplicitAnimation>([this](const std::vector<double>& v) { applyAnimated(v); },
                                                    [weak] {
                                                        if (auto control = weak.lock())
                                                            control->triggerEvent("animation_end", Value("container"));
                                                    });
        }
        if (fresh || decoration != blend_->target) {
            // A new target decoration: blend from what shows now.
            blend_->from = fresh ? decoration : blend_->shown;
            const auto& now = animation_->current();
            // Read before animateTo changes the target. If a blend from 1 to 2 is interrupted at
            // 1.4, the next one starts at 1.4 and ends at 3, and its from is what shows at that
            // moment, so nothing jumps.
            blend_->generationStart = now.size() == 7 ? now[6] : blend_->generation + 1;
            blend_->generation += 1;
            // The first decoration has nothing to blend from: start and end are equal, and
            // applyAnimated then shows the target at once.
            if (fresh) blend_->generationStart = blend_->generation;
            blend_->target = std::move(decoration);
        }
        // Center only fills the two slots when no alignment is set; applyAnimated looks at
        // alignment_ and passes none to the frame, so gaining or losing an alignment is not itself
        // animated.
        const Alignment a = alignment_.value_or(Alignment::center());
        animation_->animateTo(
            {padding_.left(), padding_.top(), padding_.right(), padding_.bottom(), a.x, a.y, blend_->generation},
            *anim);
        // With no animation running there may be no step to deliver the values, so they are
        // applied here.
        if (!animation_->running()) applyAnimated(animation_->current());
    } else {
        // Dropping both makes a later "animate" start fresh, without blending from a decoration
        // that is out of date.
        animation_.reset();
        blend_.reset();
        box_->frame()->setPadding(padding_);
        box_->frame()->setAlignment(alignment_);
        box_->setDecoration(decoration);
    }

    // Effects: a blur of what lies behind the box, clipped to its shape, and a color filter over the box
    // and its content.
    std::optional<LayerEffect::Clip> boxShape;
    if (d.shape == BoxShape::Circle)
        boxShape = LayerEffect::Clip{{}, true};
    else
        boxShape = LayerEffect::Clip{radius.value_or(BorderRadius{}), false};
    const std::optional<Blur> blur = parseBlur(c.property("blur"));
    // A blur with no positive deviation counts as none, which removes the blur item and its work
    // on each frame.
    box_->setBackdropBlur(context().engine(), blur && (blur->sigmaX > 0 || blur->sigmaY > 0) ? blur : std::nullopt,
                          *boxShape);
    const std::optional<ColorFilter> filter = parseColorFilter(c.property("color_filter"), &theme);
    // This effect covers the whole box, decoration included, and only filters; clipping the
    // content is left to the frame's own mask.
    filter_->set(context().engine(), std::nullopt,
                 filter ? std::optional<LayerEffect::Filter>(LayerEffect::Filter{filter->color, filter->blendMode})
                        : std::nullopt);

    // Input.
    const bool onClick = c.getBool("on_click"), onTapDown = c.getBool("on_tap_down");
    const bool onLongPress = c.getBool("on_long_press"), onHover = c.getBool("on_hover");
    const bool hasUrl = c.has("url");
    // A disabled container, or one that ignores interactions, takes no gestures whatever handlers
    // it has; ink and the click cursor depend on this too.
    const bool interactive =
        (onClick || onTapDown || onLongPress || onHover || hasUrl) && !c.disabled() && !ignoreInput;
    const bool ink = interactive && c.getBool("ink");
    GestureRecognizer::Config config;
    if (interactive) {
        if (onClick || hasUrl || ink) config.wanted.insert("tap");
        if (onTapDown) config.wanted.insert("tap_down");
        if (onLongPress) config.wanted.insert("long_press");
        if (onHover) config.wanted.insert({"enter", "exit"});
    }
    // Most containers take no input: the recognizer is made for the first one that does.
    if (interactive && !recognizer_)
        recognizer_ = std::make_unique<GestureRecognizer>(
            [this](const std::string& name, const Value& data) { onGesture(name, data); });
    if (recognizer_) recognizer_->setConfig(std::move(config));
    // A recognizer made earlier is kept when input ends, but the box lets go of it and its set of
    // wanted gestures is emptied.
    box_->setRecognizer(interactive ? recognizer_.get() : nullptr);
    box_->setHookInput(ink, ink);
    // The theme's splash color is the fallback, so value() holds even without "ink_color".
    box_->setInk(ink ? std::optional<QColor>(parseColor(c.property("ink_color"), &theme, theme.splashColor).value())
                     : std::nullopt,
                 theme.hoverColor);
    // Handlers for long press or hover alone do not give the click cursor.
    const bool clickCursor = interactive && (ink || onClick || onTapDown || hasUrl);
    box_->setCursorShape(clickCursor ? std::optional<int>(qtCursorShape(MouseCursor::Click)) : std::nullopt);
}

// Takes left, top, right and bottom padding, alignment x and y, and the generation counter, in the
// order update passes them. Any other count is ignored, as is a step that finds no box or blend.
void ContainerControl::applyAnimated(const std::vector<double>& v) {
    if (v.size() != 7 || !box_ || !blend_) return;
    box_->frame()->setPadding({v[0], v[1], v[2], v[3]});
    if (alignment_)
        box_->frame()->setAlignment(Alignment{v[4], v[5]});
    else
        box_->frame()->setAlignment(std::nullopt);
    // With a start of 1.4 and a generation of 3 the span is 1.6, so a counter at 2.2 gives t =
    // 0.5. The clamp keeps the blend between its two ends if the animation runs past them; an
    // empty span means the target itself.
    const double span = blend_->generation - blend_->generationStart;
    const double t = span > 0 ? std::clamp((v[6] - blend_->generationStart) / span, 0.0, 1.0) : 1.0;
    // The result is stored because the next change of target blends from it.
    blend_->shown = lerpDecoration(blend_->from, blend_->target, t);
    box_->setDecoration(blend_->shown);
}

// Names here must match those put into config.wanted by update. Enter and exit share the "hover"
// event and differ in its value, and only "tap_down" passes the recognizer's data on.
void ContainerControl::onGesture(const std::string& name, const Value& data) {
    Control& c = control();
    if (name == "tap") {
        openUrl();
        c.triggerEvent("click");
    } else if (name == "tap_down") {
        c.triggerEvent("tap_down", data);
    } else if (name == "long_press") {
        c.triggerEvent("long_press");
    } else if (name == "enter") {
        c.triggerEvent("hover", Value(true));
    } else if (name == "exit") {
        c.triggerEvent("hover", Value(false));
    }
}

// A missing or unparsable "url" opens nothing, so every tap can call this.
void ContainerControl::openUrl() {
    // A failure is printed by the opener; the click is reported either way.
    if (auto link = Url::parse(control().property("url"))) openWebBrowser(*link);
}

}  // namespace korvel
