/*
 * Creates one button view inside a size box and writes the control's properties into it at each
 * update. The first update makes the box and the view, attaches the interaction and handles
 * autofocus; later ones reuse them. The control's type name picks the plain, filled or tinted
 * look, and a named size supplies metrics where the control gives none. Label and icon each arrive
 * either as a child control built into a slot of the view or as text or a glyph. Clicks, long
 * presses and focus changes go back to the control as events.
 */
#include "controls/button/cupertino_button_control.h"

#include "controls/button/button_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/theme.h"

namespace korvel {

namespace {

// The iOS tertiary system fill: the disabled fill of filled and tinted buttons.
QColor tertiarySystemFill(bool dark) { return dark ? QColor(0x76, 0x76, 0x80, 0x3D) : QColor(0x76, 0x76, 0x80, 0x1E); }

struct SizeStyle {
    QMarginsF padding;
    double minHeight;
    double fontSize;
};

// Any name other than "small" and "medium" gets the large metrics, so an unknown size is not an
// error.
SizeStyle sizeStyle(const std::string& size) {
    if (size == "small") return {QMarginsF(12, 6, 12, 6), 28, 15};
    if (size == "medium") return {QMarginsF(16, 8, 16, 8), 32, 15};
    return {QMarginsF(20, 14, 20, 14), 44, 17};
}

}  // namespace

CupertinoButtonKind cupertinoButtonKind(std::string_view type) {
    if (type == "CupertinoFilledButton" || type == "FilledButton") return CupertinoButtonKind::Filled;
    if (type == "CupertinoTintedButton" || type == "FilledTonalButton") return CupertinoButtonKind::Tinted;
    return CupertinoButtonKind::Plain;
}

CupertinoButtonControl::CupertinoButtonControl(ControlWidget& host)
    : ControlRenderer(host),
      label_(std::make_unique<ChildWidgets>(host)),
      leading_(std::make_unique<ChildWidgets>(host)) {
    handleMethods([this](const std::string& name, const Value&, MethodReply reply) {
        if (name != "focus") throw KorvelError("Unknown CupertinoButton method: " + name);
        // Without a view, as before the first update, there is nothing to focus, yet the caller
        // still gets its reply.
        if (QQuickItem* item = view_.item()) item->forceActiveFocus(Qt::OtherFocusReason);
        reply.resolve(Value());
    });
    interaction_.onClick = [this] {
        openControlUrl(control());
        control().triggerEvent("click");
    };
    interaction_.onLongPress = [this] { control().triggerEvent("long_press"); };
    interaction_.onFocus = [this](bool focused) { control().triggerEvent(focused ? "focus" : "blur"); };
}

CupertinoButtonControl::~CupertinoButtonControl() {
    // The children go first, while the view whose slots hold them still exists. The destructor is
    // defined in this file because the header only forward-declares ChildWidgets, and unique_ptr
    // needs the full type to delete it.
    label_.reset();
    leading_.reset();
}

void CupertinoButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoButtonControl>("CupertinoButtonControl");
}

void CupertinoButtonControl::update() {
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    // box_ is a QPointer and turns null when the box is destroyed elsewhere; the view is then
    // created anew in a new box. A box that is still there is kept.
    if (!view_ || !box_) {
        if (!box_) {
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), QStringLiteral("CupertinoButton"), themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
    }
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    // The icon buttons keep their icon in "icon" and may show "content" instead.
    ControlWidget* labelWidget = label_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"));
    const Value& content = p.raw("content");
    // The text is cleared when a child control is the label, and also when content is a control
    // that produced no widget, so a control is never shown as text.
    view_.set("text", !labelWidget && !content.isControl() && !content.isNil() ? p.qtext("content") : QString());
    view_.set("customLabel", labelWidget != nullptr);
    ControlWidget* leadingWidget = nullptr;
    QString glyph, family;
    if (p.raw("icon").isControl()) {
        leadingWidget = leading_->buildWidget(c, "icon", item->findChild<QQuickItem*>("leadingSlot"));
    } else if (auto icon = parseIconData(p.raw("icon"), context().iconResolvers())) {
        glyph = icon->text();
        family = icon->fontFamily();
    }
    // Drops the child of an earlier update once the icon is a glyph, is gone or is a control that
    // produced no widget.
    if (!leadingWidget) leading_->clear();
    view_.set("glyph", glyph);
    if (!family.isEmpty()) view_.set("glyphFamily", family);
    view_.set("customLeading", leadingWidget != nullptr);
    view_.override("iconColor", p.color("icon_color"));

    const CupertinoButtonKind kind = cupertinoButtonKind(c.type());
    view_.set("filled", kind == CupertinoButtonKind::Filled);
    view_.set("tinted", kind == CupertinoButtonKind::Tinted);
    std::optional<QColor> bg = p.color("bgcolor");
    // A tinted button without a bgcolor takes the primary color at 26 % on a dark theme and 14 %
    // on a light one. For the other kinds bg stays empty and the view's own container color
    // applies.
    if (!bg && kind == CupertinoButtonKind::Tinted) {
        QColor tint = t.colorScheme.primary;
        tint.setAlphaF(t.brightness == Brightness::Dark ? 0.26f : 0.14f);
        bg = tint;
    }
    view_.override("containerColor", bg);
    // The fallback fill means there is a color in every case, so this is set directly instead of
    // being released to the view.
    view_.set("disabledContainerColor",
              p.color("disabled_bgcolor", tertiarySystemFill(t.brightness == Brightness::Dark)));
    view_.override("labelColor", p.color("color"));
    view_.override("focusColor", p.color("focus_color"));
    view_.set("pressedOpacity", p.number("opacity_on_click", 0.4));

    const SizeStyle size = sizeStyle(p.text("size", "large"));
    const QMarginsF padding = p.insets("padding", size.padding);
    view_.set("leftPadding", padding.left());
    view_.set("rightPadding", padding.right());
    view_.set("topPadding", padding.top());
    view_.set("bottomPadding", padding.bottom());
    view_.set("fontSize", size.fontSize);
    const std::optional<QSizeF> minSize = getSize(c, "min_size");
    // Without min_size the preset height also limits the width, so a small button is at least 28
    // by 28.
    view_.set("minimumWidth", minSize ? minSize->width() : size.minHeight);
    view_.set("minimumHeight", minSize ? minSize->height() : size.minHeight);
    const Alignment align = p.alignment("alignment").value_or(Alignment::center());
    view_.set("alignX", align.x);
    view_.set("alignY", align.y);
    const BorderRadius radius = p.borderRadius("border_radius").value_or(BorderRadius::all(8));
    // Only the top left radius reaches the view, so unequal corners are drawn alike.
    view_.set("cornerRadius", radius.topLeft);

    view_.set("enabled", !c.disabled());
    interaction_.setLongPressEnabled(p.flag("on_long_press"));
    interaction_.setCursor(p.mouseCursor());

    // Autofocus is looked at once per renderer. Turning it on in a later update, or a view created
    // anew, does not take the focus again.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

}  // namespace korvel
