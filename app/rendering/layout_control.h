// The common wrappers of a control, applied to its ControlWidget (the host) and the renderer's root
// (the content) as item properties, paint transforms and layout steps, in this order from the inside:
//  1 opacity, 2 tooltip, 3 text direction, 4 size, 5 rotation, 6 scale, 7 offset, 8 flip, 9 transform,
//  10 aspect ratio, 11 alignment, 12 margin, 13 position, 14 badge, 15 size reporting, 16 expansion.
// Animated layers move to new values with their animation's duration and curve and send
// "animation_end" with the layer's name when they arrive.
#pragma once

#include <QMarginsF>
#include <QString>
#include <memory>
#include <optional>

#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"
#include "values/geometry.h"
#include "values/transform.h"

namespace korvel {

class Control;
class ControlWidget;
class ImplicitAnimation;
class LayerTransform;
class LayoutItem;
class SizeChangeObserver;
class TooltipArea;
struct AnimationSpec;

class LayoutControl {
public:
    enum Layer : unsigned {
        Opacity = 1u << 1,
        Tooltip = 1u << 2,
        TextDirection = 1u << 3,
        Size = 1u << 4,
        Rotation = 1u << 5,
        Scale = 1u << 6,
        Offset = 1u << 7,
        Flip = 1u << 8,
        Transform = 1u << 9,
        AspectRatio = 1u << 10,
        Align = 1u << 11,
        Margin = 1u << 12,
        Position = 1u << 13,
        Badge = 1u << 14,
        SizeReport = 1u << 15,
        Expand = 1u << 16,
    };
    static constexpr unsigned kAllLayers = 0x1fffe;

    explicit LayoutControl(ControlWidget& host, unsigned layers = kAllLayers);
    virtual ~LayoutControl();

    // Whether the control has a property the wrappers read. Until it has one, its widget makes no
    // wrappers: with none of their properties set they change nothing, and most controls of a page set
    // none (the wrappers take some 400 bytes).
    static bool wanted(const Control& control);

    // Reads the wrapper properties after each update of the renderer. A wrapper value that cannot be applied
    // (a position outside a positioning host) throws ControlError after every other wrapper is applied.
    void apply();
    // The content item changed (new renderer root, error box).
    void contentChanged();
    QSizeF layout(const LayoutConstraints& c, LayoutItem& content);
    void didLayout(QSizeF size);

    // Right-to-left set by this control's "rtl" (none when it does not set it).
    std::optional<bool> rightToLeft() const { return rtl_; }
    TooltipArea* tooltip() const { return tooltip_.get(); }
    // The badge view (the style library's badge), or null.
    QQuickItem* badge() const { return badge_ ? badge_->item() : nullptr; }

private:
    struct Animated;
    bool has(Layer l) const { return layers_ & l; }
    bool skipped(const char* property) const;
    void applyOpacity();
    void applyTooltip();
    void applyTransforms();
    void applyBadge();
    void applyPosition();
    void applyExpand();
    void animationEnded(const char* name);
    ImplicitAnimation& animation(std::unique_ptr<ImplicitAnimation>& slot, const char* endName, bool relayout,
                                 bool transform = false);

    ControlWidget& host_;
    unsigned layers_;
    std::optional<bool> rtl_;
    double width_ = -1, height_ = -1;  // current (possibly animated) size; negative: not set
    std::optional<double> aspectRatio_;
    std::optional<Alignment> align_;
    QMarginsF margin_;
    bool sizeAnimatesChild_ = false;

    LayerTransform* transform_ = nullptr;  // owned by the content item
    // The "transform" layer; held apart, as few controls have one (a matrix and its origin are about
    // 140 bytes).
    std::unique_ptr<MatrixTransform> matrix_;
    std::unique_ptr<TooltipArea> tooltip_;
    std::unique_ptr<StyleView> badge_;
    QPointF badgeOffset_;
    std::optional<Alignment> badgeAlignment_;
    std::unique_ptr<SizeChangeObserver> sizeObserver_;
    std::unique_ptr<ImplicitAnimation> opacityAnim_, sizeAnim_, rotationAnim_, scaleAnim_, offsetAnim_, alignAnim_,
        marginAnim_, positionAnim_;
    EdgeInsetsOpt positionTarget_;
    double angle_ = 0, scale_ = 1;
    QPointF offset_;
    QSizeF lastContentSize_;
};

}  // namespace korvel
