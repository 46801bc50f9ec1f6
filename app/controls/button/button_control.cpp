/*
 * Shows a material button by filling a styled view with label, icon and resolved style, and sends
 * its events. update() remakes the view when the kind changes, sets the content, merges the
 * control's style with the theme's, and ends in applyStyle(). ButtonInteraction watches the view
 * and calls back into this class, which sends the events and runs applyStyle() again when a
 * state-dependent style needs it. Label and icon widgets sit in slots inside the view, so they
 * must be cleared before the view is replaced.
 */
#include "controls/button/button_control.h"

#include <QQuickItem>

#include "controls/button/button_view.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/error_control.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "services/link_opener.h"
#include "values/icon_data.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

QString viewName(MaterialButtonKind kind) {
    switch (kind) {
        case MaterialButtonKind::Filled: return QStringLiteral("FilledButton");
        case MaterialButtonKind::FilledTonal: return QStringLiteral("FilledTonalButton");
        case MaterialButtonKind::Outlined: return QStringLiteral("OutlinedButton");
        case MaterialButtonKind::Text: return QStringLiteral("TextButton");
        // Elevated leaves the switch and shares the return below, so the function also has a
        // result for a value outside the enum.
        case MaterialButtonKind::Elevated: break;
    }
    return QStringLiteral("ElevatedButton");
}

Component themeComponent(MaterialButtonKind kind) {
    switch (kind) {
        case MaterialButtonKind::Filled:
        // Both filled kinds read the same theme component, although they use different views.
        case MaterialButtonKind::FilledTonal: return Component::FilledButton;
        case MaterialButtonKind::Outlined: return Component::OutlinedButton;
        case MaterialButtonKind::Text: return Component::TextButton;
        case MaterialButtonKind::Elevated: break;
    }
    return Component::Button;
}

}  // namespace

MaterialButtonKind materialButtonKind(std::string_view type) {
    if (type == "FilledButton") return MaterialButtonKind::Filled;
    if (type == "FilledTonalButton") return MaterialButtonKind::FilledTonal;
    if (type == "OutlinedButton") return MaterialButtonKind::Outlined;
    if (type == "TextButton") return MaterialButtonKind::Text;
    return MaterialButtonKind::Elevated;
}

void openControlUrl(const Control& control) {
    // A missing or unparsable "url" opens nothing, and the click event is still sent by the
    // caller.
    if (auto link = Url::parse(control.property("url"))) openWebBrowser(*link);
}

ButtonControl::ButtonControl(ControlWidget& host)
    : ControlRenderer(host),
      label_(std::make_unique<ChildWidgets>(host)),
      leading_(std::make_unique<ChildWidgets>(host)) {
    handleMethods([this](const std::string& name, const Value&, MethodReply reply) {
        // An unknown method is reported by throwing; "focus" resolves even when there is no view
        // to focus.
        if (name != "focus") throw KorvelError("Unknown Button method: " + name);
        if (QQuickItem* item = view_.item()) item->forceActiveFocus(Qt::OtherFocusReason);
        reply.resolve(Value());
    });
    interaction_.onClick = [this] { click(); };
    interaction_.onLongPress = [this] { control().triggerEvent("long_press"); };
    interaction_.onHover = [this](bool in) {
        if (hoverEvents_) control().triggerEvent("hover", in);
    };
    interaction_.onFocus = [this](bool focused) { control().triggerEvent(focused ? "focus" : "blur"); };
    interaction_.onStatesChanged = [this] {
        // A style that is the same in every state needs no new pass on hover, press or focus.
        if (style_ && style_->dependsOnState()) applyStyle();
    };
}

ButtonControl::~ButtonControl() {
    // The label widgets live inside the view.
    label_.reset();
    leading_.reset();
    // The QPointer does not own the error label and turns null if the label is already gone, so
    // this delete does no harm in either case.
    delete labelError_.data();
}

void ButtonControl::click() {
    openControlUrl(control());
    control().triggerEvent("click");
}

void ButtonControl::build(MaterialButtonKind kind) {
    // The old widgets and the error label are children of the old view's slots, so they go before
    // create() replaces that view. The size box is kept across kinds and only receives the new
    // item.
    label_->clear();
    leading_->clear();
    delete labelError_.data();
    if (!box_) {
        box_ = new ImplicitSizeBox();
        setRoot(box_);
    }
    view_.create(context().engine(), viewName(kind), themeObject(), box_);
    box_->setItem(view_.item());
    // Must follow create(): attaching the new item also drops the connections to the old one.
    interaction_.attach(view_.item());
    kind_ = kind;
}

void ButtonControl::applyStyle() {
    const QFont labelFont = themeObject() ? themeObject()->property("labelLarge").value<QFont>() : QFont();
    const WidgetStates states = interaction_.states();
    applyButtonStyle(view_, style_ ? &*style_ : nullptr, states, labelFont);
    // The style's icon colour wins; the control's "icon_color" is used only where the style sets
    // none.
    if (!style_ || !style_->iconColor) view_.override("iconColor", iconColor_);
    interaction_.setCursor(style_ ? style_->resolve(states).mouseCursor : std::nullopt);
}

void ButtonControl::update() {
    const Props p = props();
    const Control& c = control();
    const MaterialButtonKind kind = materialButtonKind(c.type());
    if (!view_ || !box_ || kind != kind_) build(kind);
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    // Label: text, a control, or (with an icon but no label) the error label.
    const Value& content = p.raw("content");
    const bool hasIcon = p.has("icon");
    ControlWidget* labelWidget = label_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"));
    // Plain values such as numbers are shown as text. A control that produced no widget is
    // excluded, so the text stays empty for it.
    const bool textContent = !content.isNil() && !labelWidget && !content.isControl();
    view_.set("text", textContent ? p.qtext("content") : QString());
    view_.set("customLabel", labelWidget != nullptr);
    if (hasIcon && content.isNil()) {
        // Made once and reused by later updates while the label is missing. Deleting it in the
        // other branch resets the QPointer, so a later error makes a new one.
        if (!labelError_) labelError_ = new ErrorControl(context().engine(), item->findChild<QQuickItem*>("labelSlot"));
        labelError_->setMessage(QStringLiteral("Error displaying Button"),
                                QStringLiteral("\"icon\" must be specified together with \"content\""));
        // Overrides the false set above, as no label widget was built but the error label needs
        // the custom slot.
        view_.set("customLabel", true);
    } else {
        delete labelError_.data();
    }

    // Leading icon: an icon value or a control.
    ControlWidget* leadingWidget = nullptr;
    QString glyph, family;
    if (hasIcon) {
        if (p.raw("icon").isControl()) {
            leadingWidget = leading_->buildWidget(c, "icon", item->findChild<QQuickItem*>("leadingSlot"));
        } else if (auto icon = parseIconData(p.raw("icon"), context().iconResolvers())) {
            glyph = icon->text();
            family = icon->fontFamily();
        }
    }
    // Drops the widget of an earlier icon control when the icon is now a glyph or absent.
    if (!leadingWidget) leading_->clear();
    view_.set("glyph", glyph);
    if (!family.isEmpty()) view_.set("glyphFamily", family);
    view_.set("customLeading", leadingWidget != nullptr);
    iconColor_ = p.color("icon_color");

    const bool enabled = !c.disabled();
    // Set before applyStyle() runs, because the interaction states it resolves against are read
    // from the view.
    view_.set("enabled", enabled);
    // The outlined kind's icon form takes no hover handler.
    hoverEvents_ = !(kind == MaterialButtonKind::Outlined && hasIcon);
    interaction_.setLongPressEnabled(p.flag("on_long_press"));
    box_->setClip(p.enumeration("clip_behavior", ClipBehavior::None) != ClipBehavior::None);

    // Style: the control's over the theme's button style of the kind.
    const Theme& t = theme();
    const ButtonStyleDefaults defaults =
        materialButtonStyleDefaults(t, p.color("color"), p.color("bgcolor"), p.number("elevation", 1));
    style_ = parseButtonStyle(buttonStyleValue(p.raw("_internals"), p.raw("style")), t, defaults);
    // The theme's style is parsed without the control's defaults. It fills in under the control's
    // style, or is used alone when the control has none.
    if (const Value* themed = t.component(themeComponent(kind)).get<Value>("style"))
        if (auto themeStyle = parseButtonStyle(*themed, t)) style_ = style_ ? style_->merge(*themeStyle) : themeStyle;
    applyStyle();

    if (!autofocusDone_) {
        // Set on the first update even if "autofocus" is off, so turning the flag on later, or
        // remaking the view, does not take the focus.
        autofocusDone_ = true;
        if (p.flag("autofocus")) item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

}  // namespace korvel
