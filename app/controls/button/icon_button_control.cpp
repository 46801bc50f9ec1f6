/*
 * Shows an icon button in a themed view and reports its clicks, long presses, hovers and focus
 * changes as control events. Each update rebuilds the view if the kind changed, picks the icon or
 * content to show, then merges one style from several sources and stores it. applyStyle pushes
 * that stored style to the view, both at the end of an update and again when the interaction
 * states change in between. A small delegating renderer at the end chooses between this button and
 * the Cupertino one.
 */
#include "controls/button/icon_button_control.h"

#include "controls/button/adaptive_button_control.h"
#include "controls/button/button_control.h"
#include "controls/button/button_view.h"
#include "controls/button/cupertino_button_control.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// A type that is not listed falls back to "IconButton", so a view name always comes back.
QString viewName(std::string_view type) {
    if (type == "FilledIconButton") return QStringLiteral("FilledIconButton");
    if (type == "FilledTonalIconButton") return QStringLiteral("FilledTonalIconButton");
    if (type == "OutlinedIconButton") return QStringLiteral("OutlinedIconButton");
    return QStringLiteral("IconButton");
}

// One color for some states, as a literal state map entry.
void addEntry(std::optional<WidgetStateValue<QColor>>& field, WidgetState state, const std::optional<QColor>& c) {
    // Without a color the field keeps its state, so a field for which no color was given stays
    // unset and holds no empty map.
    if (!c) return;
    if (!field) field.emplace();
    field->entries.emplace_back(state, *c);
}

}  // namespace

MaterialIconButtonControl::MaterialIconButtonControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {
    // The handlers are wired before a view exists, which is why they test it. "focus" still gets
    // its reply when there is nothing to focus yet.
    handleMethods([this](const std::string& name, const Value&, MethodReply reply) {
        if (name != "focus") throw KorvelError("Unknown IconButton method: " + name);
        if (QQuickItem* item = view_.item()) item->forceActiveFocus(Qt::OtherFocusReason);
        reply.resolve(Value());
    });
    interaction_.onClick = [this] {
        // A toggle shows the selection the Python program sets, not Qt's own flip.
        if (view_) view_.set("checked", control().getBool("selected"));
        openControlUrl(control());
        control().triggerEvent("click");
    };
    interaction_.onLongPress = [this] { control().triggerEvent("long_press"); };
    interaction_.onHover = [this](bool in) { control().triggerEvent("hover", in); };
    interaction_.onFocus = [this](bool focused) { control().triggerEvent(focused ? "focus" : "blur"); };
    // A style that is the same in all states needs no second pass, so hovering or pressing then
    // costs nothing here.
    interaction_.onStatesChanged = [this] {
        if (style_ && style_->dependsOnState()) applyStyle();
    };
}

// Drops the child widgets before the members go, while the view whose label slot holds them still
// exists. It has to be defined in this file because the header only forward declares ChildWidgets.
MaterialIconButtonControl::~MaterialIconButtonControl() { content_.reset(); }

void MaterialIconButtonControl::applyStyle() {
    const WidgetStates states = interaction_.states();
    const QFont font = themeObject() ? themeObject()->property("labelLarge").value<QFont>() : QFont();
    applyButtonStyle(view_, style_ ? &*style_ : nullptr, states, font);
    // The overrides follow applyButtonStyle and fill in only what the style leaves open: an icon
    // color in the style wins over `icon_color`.
    if (!style_ || !style_->iconColor) view_.override("iconColor", iconColor_);
    // A minimum or fixed size in the style switches the constraints off as a whole, width and
    // height together.
    if (limits_ && (!style_ || (!style_->minimumSize && !style_->fixedSize))) {
        view_.override("minimumWidth", std::optional<double>(limits_->minWidth));
        view_.override("minimumHeight", std::optional<double>(limits_->minHeight));
    }
    // The control's own cursor comes first, then the one the style gives for the current states,
    // then none.
    const std::optional<MouseCursor> own = props().mouseCursor();
    interaction_.setCursor(own ? own : style_ ? style_->resolve(states).mouseCursor : std::nullopt);
}

void MaterialIconButtonControl::update() {
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    const QString name = viewName(c.type());
    if (!view_ || !box_ || name != kindName_) {
        // Children sit in the label slot of the old view, so they go before that view is replaced.
        // The box is kept, so the root item stays the same over a change of kind.
        content_->clear();
        if (!box_) {
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), name, themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
        kindName_ = name;
    }
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    // The icon: a control, an icon value, else a visible content control.
    const std::optional<bool> selected = p.optionalFlag("selected");
    // The color key changes together with the icon key, so while `selected_icon` is shown an unset
    // `selected_icon_color` does not fall back to `icon_color`.
    const bool showSelected = selected.value_or(false) && p.has("selected_icon");
    const char* iconKey = showSelected ? "selected_icon" : "icon";
    const char* colorKey = showSelected ? "selected_icon_color" : "icon_color";
    ControlWidget* custom = nullptr;
    QString glyph, family;
    if (p.raw(iconKey).isControl()) {
        custom = content_->buildWidget(c, iconKey, item->findChild<QQuickItem*>("labelSlot"));
    } else if (auto icon = parseIconData(p.raw(iconKey), context().iconResolvers())) {
        glyph = icon->text();
        family = icon->fontFamily();
    }
    if (!custom && glyph.isEmpty())
        custom = content_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"));
    if (!custom && glyph.isEmpty()) {
        // The throw leaves the rest of the update undone, so the style and limits of the previous
        // update stay in place.
        content_->clear();
        throw KorvelError("IconButton must have either icon or a visible content specified.");
    }
    if (!custom) content_->clear();
    view_.set("glyph", glyph);
    if (!family.isEmpty()) view_.set("glyphFamily", family);
    view_.set("customLabel", custom != nullptr);
    iconColor_ = p.color(colorKey);
    // An unset `selected` gives a plain button, while false gives a toggle that is off.
    view_.set("checkable", selected.has_value());
    view_.set("checked", selected.value_or(false));
    view_.set("enabled", !c.disabled());
    interaction_.setLongPressEnabled(p.flag("on_long_press"));

    // Plain properties, under the style of `_internals`.
    ButtonStyle plain;
    addEntry(plain.overlayColor, WidgetState::Pressed, p.color("highlight_color"));
    addEntry(plain.overlayColor, WidgetState::Hovered, p.color("hover_color"));
    addEntry(plain.overlayColor, WidgetState::Focused, p.color("focus_color"));
    addEntry(plain.color, WidgetState::Disabled, p.color("disabled_color"));
    if (auto size = p.number("icon_size")) plain.iconSize = WidgetStateValue<double>{{}, true, *size, {}};
    if (auto padding = p.insets("padding")) plain.padding = WidgetStateValue<QMarginsF>{{}, true, *padding, {}};
    plain.alignment = p.alignment("alignment");
    // These defaults serve only the parsing of the `_internals` style.
    ButtonStyleDefaults defaults;
    defaults.color = t.colorScheme.primary;
    defaults.bgcolor = defaults.overlayColor = defaults.shadowColor = QColor(Qt::transparent);
    defaults.elevation = 0;
    defaults.padding = QMarginsF(8, 8, 8, 8);
    defaults.shape = materialButtonStyleDefaults(t, {}, {}, 0).shape;
    std::optional<ButtonStyle> internal;
    const Value& internals = p.raw("_internals");
    if (internals.isMap()) internal = parseButtonStyle(internals["style"], t, defaults);
    // The style that merge is called on keeps its own values and takes only those it lacks. The
    // order is therefore `_internals`, plain properties, theme: an `icon_size` of 20 beats the
    // theme's size but yields to one in `_internals`.
    style_ = internal ? internal->merge(plain) : plain;
    if (const Value* themed = t.component(Component::IconButton).get<Value>("style"))
        if (auto themeStyle = parseButtonStyle(*themed, t)) style_ = style_->merge(*themeStyle);
    limits_ = getBoxConstraints(c, "size_constraints");
    applyStyle();

    // Autofocus is looked at once, in the first update that gets this far, so later updates do not
    // pull the focus back.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

IconButtonControl::IconButtonControl(ControlWidget& host) : DelegatingControl(host) {}

void IconButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<IconButtonControl>("IconButtonControl");
}

void IconButtonControl::update() {
    const bool cupertino = usesCupertinoForm(control(), context().platform());
    ControlWidget& h = host();
    // The number and the factory both follow the same flag and must stay in step: 1 is the
    // Cupertino form, 0 the Material one.
    updateDelegate(cupertino ? 1 : 0, [cupertino, &h]() -> std::unique_ptr<ControlRenderer> {
        if (cupertino) return std::make_unique<CupertinoButtonControl>(h);
        return std::make_unique<MaterialIconButtonControl>(h);
    });
}

}  // namespace korvel
