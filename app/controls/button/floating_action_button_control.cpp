/*
 * Shows a floating action button whose form follows from which of icon and content is present.
 * Each update first checks that there is something to show, then creates the box and view if
 * needed, fills the label and icon slots, and finally writes colors, elevations and shape. Those
 * looks are overrides: a property the control does not give goes back to the view's own binding.
 * Box, view and child widgets are kept between updates, and a click comes back through the
 * interaction as a control event.
 */
#include "controls/button/floating_action_button_control.h"

#include "controls/button/button_control.h"
#include "controls/button/button_view.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/theme.h"

namespace korvel {

FloatingActionButtonControl::FloatingActionButtonControl(ControlWidget& host)
    : ControlRenderer(host),
      label_(std::make_unique<ChildWidgets>(host)),
      leading_(std::make_unique<ChildWidgets>(host)) {
    // Every method call is answered with an empty value, whatever its name;
    // CupertinoButtonControl, in contrast, throws on names it does not know.
    handleMethods([](const std::string&, const Value&, MethodReply reply) { reply.resolve(Value()); });
    interaction_.onClick = [this] {
        openControlUrl(control());
        control().triggerEvent("click");
    };
}

FloatingActionButtonControl::~FloatingActionButtonControl() {
    // Releases the child widgets while the view whose slots hold them still exists.
    label_.reset();
    leading_.reset();
}

void FloatingActionButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<FloatingActionButtonControl>("FloatingActionButtonControl");
}

void FloatingActionButtonControl::update() {
    const Props p = props();
    const Control& c = control();
    const bool hasIcon = p.has("icon");
    // Plain content counts as soon as it is present; a control counts only if it is also found as
    // a child.
    const bool hasContent = p.has("content") && (!p.raw("content").isControl() || c.child("content"));
    // Thrown before anything is created or written, so a failed first update leaves no box behind
    // and a failed later one leaves the view as it was.
    if (!hasIcon && !hasContent)
        throw KorvelError(
            "FloatingActionButton has nothing to display. Provide at minimum one of these: icon, content");
    if (!view_ || !box_) {
        if (!box_) {
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), QStringLiteral("FloatingActionButton"), themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
        // The shared-element tag: the control's id, so only the same control flies between pages.
        view_.item()->setObjectName(QStringLiteral("fab_%1").arg(c.id()));
    }
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    const bool extended = hasIcon && hasContent;
    // Runs after the view is created, because the slot that receives the label is looked up inside
    // the view's item.
    ControlWidget* labelWidget = label_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"));
    view_.set("text", hasContent && !labelWidget ? p.qtext("content") : QString());
    view_.set("customLabel", labelWidget != nullptr);
    view_.set("extended", extended);
    view_.set("showLabel", hasContent);
    QString glyph, family;
    ControlWidget* leadingWidget = nullptr;
    if (p.raw("icon").isControl()) {
        leadingWidget = leading_->buildWidget(c, "icon", item->findChild<QQuickItem*>("leadingSlot"));
    } else if (auto icon = parseIconData(p.raw("icon"), context().iconResolvers())) {
        glyph = icon->text();
        family = icon->fontFamily();
    }
    // An icon that was a control before and is now a glyph or missing would otherwise leave its
    // old child in the slot.
    if (!leadingWidget) leading_->clear();
    view_.set("glyph", glyph);
    if (!family.isEmpty()) view_.set("glyphFamily", family);
    view_.set("customLeading", leadingWidget != nullptr);
    // mini matters only for a button with an icon alone; with any content the size stays
    // "regular".
    view_.set("fabSize", QString::fromLatin1(!extended && !hasContent && p.flag("mini") ? "small" : "regular"));

    view_.override("containerColor", p.color("bgcolor"));
    view_.override("contentColor", p.color("foreground_color"));
    view_.override("hoverOverlayColor", p.color("hover_color"));
    view_.override("focusOverlayColor", p.color("focus_color"));
    view_.override("pressedOverlayColor", p.color("splash_color"));
    view_.override("elevation", p.number("elevation"));
    view_.override("hoverElevation", p.number("hover_elevation"));
    view_.override("focusElevation", p.number("focus_elevation"));
    view_.override("pressedElevation", p.number("highlight_elevation"));
    view_.override("disabledElevation", p.number("disabled_elevation"));
    const std::optional<OutlinedShape> shape = p.shape("shape");
    // A stadium or circle gives 9999 here, other shapes their top left radius; without a shape the
    // view keeps its own corners.
    view_.override("cornerRadius", shape ? std::optional<double>(buttonCornerRadius(*shape)) : std::nullopt);
    // The outline is read from the shape alone, so no shape, or one without a side, releases both
    // outline properties.
    const std::optional<BorderSide> side = shape ? shape->side : std::nullopt;
    view_.override("outlineColor", side ? std::optional<QColor>(side->color) : std::nullopt);
    // An invisible side still writes a width, 0, which hides the outline instead of releasing it.
    view_.override("outlineWidth", side ? std::optional<double>(side->visible() ? side->width : 0) : std::nullopt);
    // Clipping is either on or off, so each behavior other than None has the same effect.
    box_->setClip(p.enumeration("clip_behavior", ClipBehavior::None) != ClipBehavior::None);
    view_.set("enabled", !c.disabled());
    interaction_.setCursor(p.mouseCursor());

    // The flag is set even when autofocus is off, so only the first completed update can take the
    // focus and later ones do not pull it away from another control.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

}  // namespace korvel
