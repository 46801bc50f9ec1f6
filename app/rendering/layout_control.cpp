/*
 * Turns a control's wrapper properties into state that its host widget and content item act on.
 * apply() reads the properties after an update and either stores plain values or sends an implicit
 * animation towards them. layout() then combines the margin, alignment, ratio and size into the
 * content's constraints and position, and didLayout() uses the resulting size for the badge and
 * the size report. Animation ticks re-enter the same paths: size, alignment and margin ask the
 * host for a new layout, while rotation, scale and offset rebuild the paint transform. The content
 * item can be replaced, so it is fetched from the host wherever it is needed, and contentChanged()
 * must follow a replacement.
 */
#include "rendering/layout_control.h"

#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "rendering/control_widget.h"
#include "rendering/implicit_animation.h"
#include "rendering/kit/control_error.h"
#include "rendering/layer_transform.h"
#include "rendering/layout/single_child_layout.h"
#include "rendering/qml_views.h"
#include "rendering/render_context.h"
#include "rendering/size_change_observer.h"
#include "rendering/tooltip_area.h"
#include "values/numbers.h"
#include "values/theme.h"
#include "values/tooltip.h"
#include "values/transform.h"

namespace korvel {

namespace {

const Value& internals(const Control& c) { return c.property("_internals"); }

// Reads a flag that the parent keeps in its internals to say what it can do for its children, such
// as honouring edge distances or expansion. A control without a parent gets false, as does one
// whose parent lacks the flag.
bool parentInternal(const Control& c, const char* key) {
    ControlPtr p = c.parent();
    return p && parseBool(internals(*p)[key], false);
}

}  // namespace

LayoutControl::LayoutControl(ControlWidget& host, unsigned layers) : host_(host), layers_(layers) {}

bool LayoutControl::wanted(const Control& control) {
    // Every property the wrappers read (a Container's "animate" moves its size and margin), sorted.
    static constexpr std::string_view kProperties[] = {"align",
                                                       "animate",
                                                       "animate_align",
                                                       "animate_margin",
                                                       "animate_offset",
                                                       "animate_opacity",
                                                       "animate_position",
                                                       "animate_rotation",
                                                       "animate_scale",
                                                       "animate_size",
                                                       "aspect_ratio",
                                                       "badge",
                                                       "bottom",
                                                       "expand",
                                                       "expand_loose",
                                                       "flip",
                                                       "height",
                                                       "left",
                                                       "margin",
                                                       "offset",
                                                       "on_size_change",
                                                       "opacity",
                                                       "right",
                                                       "rotate",
                                                       "rtl",
                                                       "scale",
                                                       "size_change_interval",
                                                       "tooltip",
                                                       "top",
                                                       "transform",
                                                       "width"};
    // The binary search below needs this order, so a name added in the wrong place stops the
    // build. A property that apply() reads but the list lacks would have no effect on a control
    // that sets nothing else from the list.
    static_assert(std::is_sorted(std::begin(kProperties), std::end(kProperties)));
    for (const auto& [key, value] : control.properties())
        if (key.isString() && !value.isNil() &&
            std::binary_search(std::begin(kProperties), std::end(kProperties), std::string_view(key.asString())))
            return true;
    return false;
}

// Defined here, where the animation, tooltip and observer types are complete, because the header
// only declares them and their unique_ptr members need the full types to delete them. transform_
// is not deleted, as the content item owns it.
LayoutControl::~LayoutControl() {}

// A renderer that handles a property itself can name it in the "skip_properties" list of the
// control's internals, and the wrapper then leaves it alone. When that entry is not a list,
// nothing is skipped.
bool LayoutControl::skipped(const char* property) const {
    const Value& skip = internals(*host_.control())["skip_properties"];
    if (!skip.isList()) return false;
    for (const Value& v : *skip.asList())
        if (v.isString() && v.asString() == property) return true;
    return false;
}

// Gives the animation in the slot, making it on first use. The end name and the two flags are
// captured at that moment, so on later calls they have no effect until the slot has been reset.
// endName is kept as a bare pointer and must outlive the animation, which a string literal does.
ImplicitAnimation& LayoutControl::animation(std::unique_ptr<ImplicitAnimation>& slot, const char* endName,
                                            bool relayout, bool transform) {
    if (!slot) {
        slot = std::make_unique<ImplicitAnimation>(
            [this, relayout, transform](const std::vector<double>&) {
                // The tick's values are not passed on: layout() and applyTransforms() read
                // current() from the slot themselves, so several animations running together are
                // combined in one place.
                if (relayout) host_.markNeedsLayout();
                if (transform) applyTransforms();
            },
            endName ? std::function<void()>([this, endName] { animationEnded(endName); }) : std::function<void()>());
    }
    return *slot;
}

void LayoutControl::animationEnded(const char* name) { host_.control()->triggerEvent("animation_end", Value(name)); }

void LayoutControl::contentChanged() {
    // The old transform belongs to the previous content item and may be gone with it, so the
    // pointer is dropped without being touched. The calls below then give the new item its own
    // opacity and transform.
    transform_ = nullptr;
    applyOpacity();
    applyTransforms();
}

// Layers outside the mask are passed over and keep their initial state. Most steps also drop their
// animation when its property is gone, so that layout() falls back to the plain value.
void LayoutControl::apply() {
    const Control& c = *host_.control();
    if (has(Opacity)) applyOpacity();
    if (has(Tooltip)) applyTooltip();
    // Only "rtl" true acts: false leaves the direction to the ancestors.
    if (has(TextDirection)) rtl_ = c.getBool("rtl") ? std::optional<bool>(true) : std::nullopt;

    // A Container's "animate" moves its size and margin too (its own "animation_end" reports the end).
    const std::optional<AnimationSpec> containerAnim =
        c.type() == "Container" ? parseAnimation(c.property("animate")) : std::nullopt;
    // Naming either side in the skip list turns off the whole size step, so width_ and height_
    // stay at -1 (not given) if nothing has set them before.
    if (has(Size) && !skipped("width") && !skipped("height")) {
        const std::optional<double> w = parseDouble(c.property("width"));
        const std::optional<double> h = parseDouble(c.property("height"));
        auto anim = parseAnimation(c.property("animate_size"));
        // With "animate_size" but neither side given there is no target yet: layout() supplies one
        // from the child's measured size. This is decided before the Container fallback below, so
        // a Container's "animate" alone does not switch it on.
        sizeAnimatesChild_ = anim && !w && !h;
        if (!anim) anim = containerAnim;
        if (anim && (w || h)) {
            // A side that is not given is passed as -1, the same mark the plain fields use: a
            // width of 200 alone makes the target {200, -1}. width_ and height_ are not updated
            // here, since layout() prefers the animation's current values.
            animation(sizeAnim_, nullptr, true).animateTo({w.value_or(-1), h.value_or(-1)}, *anim);
        } else {
            sizeAnim_.reset();
            width_ = w.value_or(-1);
            height_ = h.value_or(-1);
        }
    }
    if (has(AspectRatio)) aspectRatio_ = parseDouble(c.property("aspect_ratio"));
    if (has(Align)) {
        align_ = parseAlignment(c.property("align"));
        const auto anim = parseAnimation(c.property("animate_align"));
        // An animation needs an alignment to move to. When the property is removed the slot is
        // dropped and the content is no longer aligned from the next layout on.
        if (align_ && anim)
            animation(alignAnim_, "align", true).animateTo({align_->x, align_->y}, *anim);
        else
            alignAnim_.reset();
    }
    if (has(Margin) && !skipped("margin")) {
        margin_ = parseEdgeInsets(c.property("margin"), QMarginsF()).value();
        auto anim = parseAnimation(c.property("animate_margin"));
        // Only the control's own "animate_margin" reports an end called "margin". A margin moved
        // by the Container's "animate" gets no end name, which keeps this layer from sending a
        // second event.
        const char* endName = anim ? "margin" : nullptr;
        if (!anim) anim = containerAnim;
        if (anim)
            animation(marginAnim_, endName, true)
                .animateTo({margin_.left(), margin_.top(), margin_.right(), margin_.bottom()}, *anim);
        else
            marginAnim_.reset();
    }
    // A bad recorded matrix is an error of the control (shown in its error box), found here rather than
    // in an animation tick.
    if (has(Transform)) {
        const std::optional<MatrixTransform> matrix = parseMatrixTransform(c.property("transform"));
        matrix_ = matrix ? std::make_unique<MatrixTransform>(*matrix) : nullptr;
    }
    // One call serves all five layers, because they end up in a single LayerTransform state.
    if (has(Rotation) || has(Scale) || has(Offset) || has(Flip) || has(Transform)) applyTransforms();
    // A position error is thrown once the other wrappers are in place (badge, size reports, expansion).
    std::exception_ptr positionError;
    if (has(Position)) {
        try {
            applyPosition();
        } catch (const ControlError&) {
            // Only a ControlError is held back. Any other exception leaves apply() at once, with
            // the steps below not done.
            positionError = std::current_exception();
        }
    }
    if (has(Badge) && !skipped("badge")) applyBadge();
    if (has(SizeReport)) {
        if (c.getBool("on_size_change")) {
            // The observer exists only while "on_size_change" is true; didLayout() checks for it
            // before reporting. The interval is set again on each update, with 10 as the default.
            if (!sizeObserver_) sizeObserver_ = std::make_unique<SizeChangeObserver>(host_.control());
            sizeObserver_->setInterval(int(parseInt(c.property("size_change_interval"), std::int64_t(10))));
        } else {
            sizeObserver_.reset();
        }
    }
    if (has(Expand)) applyExpand();
    if (positionError) std::rethrow_exception(positionError);
}

void LayoutControl::applyOpacity() {
    LayoutItem* content = host_.content();
    if (!content || !has(Opacity)) return;
    const Control& c = *host_.control();
    // Values outside the range are pulled in, so 1.5 draws as 1 and -0.2 as 0; a missing opacity
    // counts as 1.
    const double target = std::clamp(parseDouble(c.property("opacity"), 1.0), 0.0, 1.0);
    const auto anim = parseAnimation(c.property("animate_opacity"));
    if (anim) {
        if (!opacityAnim_) {
            // Built directly and not through animation(), since a tick needs neither a layout nor
            // a new transform: it writes the value to the item. The content is looked up on every
            // tick because it may have been replaced, or be null, since the animation started.
            opacityAnim_ = std::make_unique<ImplicitAnimation>(
                [this](const std::vector<double>& v) {
                    if (LayoutItem* item = host_.content(); item && !v.empty()) item->setOpacity(v[0]);
                },
                [this] { animationEnded("opacity"); });
        }
        opacityAnim_->animateTo({target}, *anim);
    } else {
        opacityAnim_.reset();
        content->setOpacity(target);
    }
}

void LayoutControl::applyTooltip() {
    const Theme& theme = host_.theme();
    const std::optional<korvel::Tooltip> tooltip =
        parseTooltip(host_.control()->property("tooltip"), &theme, theme.brightness == Brightness::Dark);
    const QString message = tooltip ? tooltip->message.value_or(QString()) : QString();
    // Without a message there is nothing to show, so the area goes away and the host stops taking
    // hover events. The early return also guarantees that `tooltip` holds a value in the code
    // below.
    if (skipped("tooltip") || message.isEmpty()) {
        tooltip_.reset();
        host_.setAcceptHoverEvents(false);
        return;
    }
    if (!tooltip_) tooltip_ = std::make_unique<TooltipArea>(&host_, host_.context().engine(), host_.themeObject());
    tooltip_->setTheme(host_.themeObject());
    // The wait is held in microseconds and handed over in whole milliseconds, rounded down: 2500
    // microseconds become 2 ms.
    const Micros wait = tooltip->waitDuration.value_or(Micros(TooltipArea::kDefaultWaitMs * 1000));
    tooltip_->setMessage(message, int(wait.count() / 1000));
    host_.setAcceptHoverEvents(true);
}

// Builds the whole transform state anew from the properties, the animations' current values and
// the content's size. It runs from apply(), from animation ticks, after a content change and when
// layout() sees a new content size. A tick therefore calls animateTo() again with the unchanged
// target, which must not restart the animation.
void LayoutControl::applyTransforms() {
    LayoutItem* content = host_.content();
    if (!content) return;
    const Control& c = *host_.control();
    const QSizeF size = content->size();
    LayerTransform::State s;
    bool smooth = true;  // "filter_quality" "none" of any transform draws without smoothing

    if (has(Rotation)) {
        const auto rot = parseRotation(c.property("rotate"));
        if (rot && rot->common.filterQuality == FilterQuality::None) smooth = false;
        const auto anim = parseAnimation(c.property("animate_rotation"));
        double angle = rot ? rot->angle : 0;
        if (anim) {
            auto& a = animation(rotationAnim_, "rotation", false, true);
            a.animateTo({angle}, *anim);
            // Until the animation has a current value, the target angle is used as it is.
            if (!a.current().empty()) angle = a.current()[0];
        } else {
            rotationAnim_.reset();
        }
        s.angle = angle;
        const Alignment al = rot ? rot->common.alignment.value_or(Alignment::center()) : Alignment::center();
        // The pivot is the aligned point inside the content, moved by the optional origin. For a
        // 100 by 40 item aligned to the centre, an origin of (10, 0) gives (50, 20) + (10, 0) =
        // (60, 20).
        s.rotationOrigin =
            rot && rot->common.origin ? *rot->common.origin + al.withinRect({{}, size}) : al.withinRect({{}, size});
    }
    if (has(Scale)) {
        const auto sc = parseScale(c.property("scale"));
        if (sc && sc->common.filterQuality == FilterQuality::None) smooth = false;
        const auto anim = parseAnimation(c.property("animate_scale"));
        // Only the uniform factor is animated; the per-axis factors are multiplied in afterwards
        // and change at once. A scale of 2 with a scaleX of 1.5 gives 3 across and 2 down.
        double uniform = sc && sc->scale ? *sc->scale : 1;
        if (anim) {
            auto& a = animation(scaleAnim_, "scale", false, true);
            a.animateTo({uniform}, *anim);
            if (!a.current().empty()) uniform = a.current()[0];
        } else {
            scaleAnim_.reset();
        }
        s.scaleX = uniform * (sc && sc->scaleX ? *sc->scaleX : 1);
        s.scaleY = uniform * (sc && sc->scaleY ? *sc->scaleY : 1);
        const Alignment al = sc ? sc->common.alignment.value_or(Alignment::center()) : Alignment::center();
        s.scaleOrigin =
            sc && sc->common.origin ? *sc->common.origin + al.withinRect({{}, size}) : al.withinRect({{}, size});
    }
    if (has(Offset)) {
        const auto off = parseOffset(c.property("offset"));
        const auto anim = parseAnimation(c.property("animate_offset"));
        QPointF o = off.value_or(QPointF());
        // Without an offset the slot is dropped even if "animate_offset" is set, so removing the
        // offset moves the content back at once.
        if (anim && off) {
            auto& a = animation(offsetAnim_, "offset", false, true);
            a.animateTo({o.x(), o.y()}, *anim);
            if (a.current().size() == 2) o = {a.current()[0], a.current()[1]};
        } else {
            offsetAnim_.reset();
        }
        // Offsets are fractions of the content's own size: (0.5, -1) on a 200 by 40 item moves it
        // 100 right and 40 up. That is why a change of size has to come back through here.
        s.translation = {o.x() * size.width(), o.y() * size.height()};
    }
    if (has(Flip)) {
        const Value& f = c.property("flip");
        if (f.isMap()) {
            s.flipX = parseBool(f["flip_x"], false);
            s.flipY = parseBool(f["flip_y"], false);
            // Unlike the offset above, a given origin is used as it stands and not multiplied by
            // the size. Without one, the content is mirrored about its centre.
            s.flipOrigin = parseOffset(f["origin"]).value_or(QPointF(size.width() / 2, size.height() / 2));
        }
    }
    if (has(Transform) && matrix_) {
        s.matrix = matrix_->matrix;
        s.matrixOrigin = matrix_->common.pivot(size);
        if (matrix_->common.filterQuality == FilterQuality::None) smooth = false;
    }
    if (content->smooth() != smooth) content->setSmooth(smooth);
    // Most controls never move: they get no transform at all.
    if (!transform_ && s.identity()) return;
    // Once made, the transform stays on the item: returning to identity sets an identity state on
    // it and does not remove it. The content is its QObject parent and deletes it.
    if (!transform_) {
        transform_ = new LayerTransform(content);
        transform_->appendToItem(content);
    }
    transform_->setState(s);
}

void LayoutControl::applyPosition() {
    const Control& c = *host_.control();
    EdgeInsetsOpt p;
    p.left = parseDouble(c.property("left"));
    p.top = parseDouble(c.property("top"));
    p.right = parseDouble(c.property("right"));
    p.bottom = parseDouble(c.property("bottom"));
    const auto anim = parseAnimation(c.property("animate_position"));
    // "animate_position" alone still counts as positioning, so that a control can later animate
    // away from the corner. Only when both are absent does the host go back to being a normal
    // child.
    if (!p.any() && !anim) {
        positionAnim_.reset();
        host_.setPositioned({});
        return;
    }
    if (!parentInternal(c, "host_positioned")) {
        // The position is cleared before the throw, so the host is not left at earlier distances.
        // apply() holds this error until the remaining layers are done.
        host_.setPositioned({});
        throw ControlError("Error displaying " + c.type(),
                           "Control can be positioned absolutely with \"left\", \"top\", \"right\" and \"bottom\" "
                           "properties inside Stack control only and page.overlay.");
    }
    if (anim) {
        // With an animation but no distances, the control rests at the top left corner, which
        // gives a later "left" or "top" a value to start from.
        if (!p.any()) p.left = p.top = 0;
        // Ticks read the target to learn which sides are set, so it is stored before animateTo()
        // is called.
        positionTarget_ = p;
        if (!positionAnim_) {
            // Each tick places the widget at the animated distances (unset sides stay unset).
            positionAnim_ = std::make_unique<ImplicitAnimation>(
                [this](const std::vector<double>& v) {
                    EdgeInsetsOpt q = positionTarget_;
                    if (v.size() == 4) {
                        if (q.left) q.left = v[0];
                        if (q.top) q.top = v[1];
                        if (q.right) q.right = v[2];
                        if (q.bottom) q.bottom = v[3];
                    }
                    host_.setPositioned(q);
                },
                [this] { animationEnded("position"); });
        }
        // The animation always carries four numbers, with 0 standing in for an unset side. A left
        // of 10 and a bottom of 5 travel as {10, 0, 0, 5}, and the tick writes back only left and
        // bottom. Writing the zeros too would pin the control to the other edges.
        positionAnim_->animateTo({p.left.value_or(0), p.top.value_or(0), p.right.value_or(0), p.bottom.value_or(0)},
                                 *anim);
        return;
    }
    positionAnim_.reset();
    host_.setPositioned(p);
}

void LayoutControl::applyBadge() {
    const std::optional<korvel::Badge> badge = parseBadge(host_.control()->property("badge"), &host_.theme());
    if (!badge) {
        badge_.reset();
        return;
    }
    if (!badge_) {
        badge_ = std::make_unique<StyleView>();
        badge_->create(host_.context().engine(), QStringLiteral("Badge"), host_.themeObject(), &host_);
        // The badge is a child of the host beside the content, so the higher z keeps it drawn on
        // top.
        badge_->item()->setZ(10);
    }
    badge_->setTheme(host_.themeObject());
    badge_->item()->setVisible(badge->labelVisible);
    badge_->set("text", badge->labelText.value_or(QString()));
    badge_->override("containerColor", badge->bgcolor);
    badge_->override("contentColor", badge->textColor);
    // Only stored here: didLayout() places the badge, as that takes the host's size and the
    // badge's own.
    badgeOffset_ = badge->offset.value_or(QPointF());
    badgeAlignment_ = badge->alignment;
}

void LayoutControl::applyExpand() {
    const Control& c = *host_.control();
    // Unlike a position, an expansion the parent cannot honour is no error: the flex is set to 0
    // and the control keeps its normal size.
    if (!parentInternal(c, "host_expanded")) {
        host_.setFlex(0, FlexFit::Tight);
        return;
    }
    const auto factor = parseExpand(c.property("expand"));
    host_.setFlex(int(factor.value_or(0)), c.getBool("expand_loose") ? FlexFit::Loose : FlexFit::Tight);
}

// Narrows the constraints from the outside in, lays out the content, then adds the layers back to
// get the host's size. Take a maximum width of 300, margins of 10, centre alignment and a width of
// 100: 280 is left inside the margins, the content gets 100, the aligning box fills 280, the
// content sits at 10 + (280 - 100) / 2 = 100, and the result is 300 wide.
QSizeF LayoutControl::layout(const LayoutConstraints& outer, LayoutItem& content) {
    QMarginsF margin = margin_;
    if (marginAnim_ && marginAnim_->current().size() == 4) {
        const auto& m = marginAnim_->current();
        margin = {m[0], m[1], m[2], m[3]};
    }
    std::optional<Alignment> align = align_;
    if (align && alignAnim_ && alignAnim_->current().size() == 2)
        align = Alignment{alignAnim_->current()[0], alignAnim_->current()[1]};
    double w = width_, h = height_;
    if (sizeAnim_ && sizeAnim_->current().size() == 2) w = sizeAnim_->current()[0], h = sizeAnim_->current()[1];

    // Outside in: margin, alignment, aspect ratio, size.
    const LayoutConstraints c1 = outer.deflate(margin);
    // Alignment only shows when the content may be smaller than its box, so the minimum is lifted
    // for the content. The box itself is still sized from the unloosened c1 further down.
    const LayoutConstraints c2 = align ? c1.loosen() : c1;
    const LayoutConstraints c3 = aspectRatio_ ? aspectRatioConstraints(c2, *aspectRatio_) : c2;
    // The given size is held within what is left at this point: a width of 500 where at most 280
    // fits becomes 280. A negative side leaves that axis as it was.
    const LayoutConstraints c4 = sizedConstraints(c3, w, h);
    QSizeF s = content.layout(c4);
    if (sizeAnimatesChild_) {
        // The box follows the child's own size over the animation.
        const auto anim = parseAnimation(host_.control()->property("animate_size"));
        auto& a = animation(sizeAnim_, nullptr, true);
        a.animateTo({s.width(), s.height()}, anim.value_or(AnimationSpec{}));
        if (a.current().size() == 2) s = c4.constrain({a.current()[0], a.current()[1]});
        host_.setClip(a.running());
    }
    const QSizeF box = align ? alignedBoxSize(c1, s) : s;
    content.setPosition(QPointF(margin.left(), margin.top()) + (align ? align->inscribe(s, box) : QPointF()));
    // Comparing with the last size keeps a layout that changes nothing from rebuilding the
    // transform.
    if (s != lastContentSize_) {
        lastContentSize_ = s;
        applyTransforms();  // origins and offsets depend on the size
    }
    return {box.width() + margin.left() + margin.right(), box.height() + margin.top() + margin.bottom()};
}

void LayoutControl::didLayout(QSizeF size) {
    if (QQuickItem* badge = this->badge()) {
        // Centred on the aligned point of the widget (the top end corner by default), then offset.
        QPointF at(size.width() - badge->width() / 2 - 2, -badge->height() / 2 + 2);
        // Alignment runs from -1 to 1 on each axis, so (x + 1) / 2 is the fraction of the width.
        // For the same sizes, (1, -1) gives (100 - 8, 0 - 8) = (92, -8), centred exactly on the
        // corner without the inset of 2.
        if (badgeAlignment_)
            at = QPointF((badgeAlignment_->x + 1) / 2 * size.width() - badge->width() / 2,
                         (badgeAlignment_->y + 1) / 2 * size.height() - badge->height() / 2);
        badge->setPosition(at + badgeOffset_);
    }
    if (sizeObserver_) sizeObserver_->measured(size);
}

}  // namespace korvel
