/*
 * Shows a button with an icon or its own content and opens a pop-up menu from it, sending "open"
 * and later "select" or "cancel". update creates or refreshes the view and stores style_ and
 * iconColor_ before it calls applyStyle, which also runs again between updates when the
 * interaction's state changes. A click goes through openMenu to openMenuNow, which reads the
 * menu's look and items from the properties at that moment, so a menu already open keeps the look
 * it was opened with.
 */
#include "controls/menu/popup_menu_button_control.h"

#include "controls/button/button_view.h"
#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_text.h"
#include "controls/menu/popup_menu.h"
#include "protocol/debug_print.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/animation.h"
#include "values/geometry.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

PopupMenuButtonControl::PopupMenuButtonControl(ControlWidget& host)
    : ControlRenderer(host), label_(std::make_unique<ChildWidgets>(host)), menu_(std::make_unique<PopupMenu>(host)) {
    // Set once here; update only attaches the same interaction to each new view.
    interaction_.onClick = [this] { openMenu(); };
    interaction_.onStatesChanged = [this] {
        // A style that ignores the state would resolve to the same values again, so it is left
        // alone.
        if (style_ && style_->dependsOnState()) applyStyle();
    };
}

PopupMenuButtonControl::~PopupMenuButtonControl() {
    // The menu goes first and closes an open route without running its callback, so a button that
    // goes away sends no "cancel".
    menu_.reset();
    label_.reset();
}

void PopupMenuButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<PopupMenuButtonControl>("PopupMenuButtonControl");
}

void PopupMenuButtonControl::applyStyle() {
    const QFont font = themeObject() ? themeObject()->property("labelLarge").value<QFont>() : QFont();
    const WidgetStates states = interaction_.states();
    applyButtonStyle(view_, style_ ? &*style_ : nullptr, states, font);
    // These overrides follow applyButtonStyle and fill in only what the style leaves unset: a
    // color or padding in the style wins over the button's own property.
    if (!style_ || !style_->iconColor) view_.override("iconColor", iconColor_);
    if (!style_ || !style_->padding) {
        const QMarginsF pad = props().insets("padding", QMarginsF(8, 8, 8, 8));
        view_.override("leftPadding", std::optional<double>(pad.left()));
        view_.override("rightPadding", std::optional<double>(pad.right()));
        view_.override("topPadding", std::optional<double>(pad.top()));
        view_.override("bottomPadding", std::optional<double>(pad.bottom()));
    }
    interaction_.setCursor(style_ ? style_->resolve(states).mouseCursor : std::nullopt);
}

void PopupMenuButtonControl::update() {
    const Props p = props();
    const Control& c = control();
    const Value& content = p.raw("content");
    const QString name = content.isNil() ? QStringLiteral("IconButton") : QStringLiteral("MenuButton");
    // The view is replaced only the first time or when content appears or disappears; otherwise it
    // is kept and just its properties are set.
    if (!view_ || !box_ || name != viewName_) {
        // The label widget sits in a slot of the old view, so it is released before that view is
        // replaced.
        label_->clear();
        if (!box_) {
            // Made once and kept as the root, so changing the view inside does not change the root
            // item.
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), name, themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
        viewName_ = name;
    }
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    if (!content.isNil()) {
        // The button's own content, on a row with rounded corners.
        ControlWidget* w = content.isControl()
                               ? label_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot"))
                               : nullptr;
        // label_ serves both content and icon, so a widget from an earlier update must go when the
        // present value is not a control.
        if (!w) label_->clear();
        view_.set("customLabel", content.isControl());
        view_.set("text", menuLabelText(content));
        view_.set("minimumHeight", 40.0);
        view_.set("cornerRadius", theme().useMaterial3 ? 20.0 : 4.0);
    } else {
        const Value& icon = p.raw("icon");
        ControlWidget* w =
            icon.isControl() ? label_->buildWidget(c, "icon", item->findChild<QQuickItem*>("labelSlot")) : nullptr;
        if (!w) label_->clear();
        view_.set("customLabel", icon.isControl());
        if (icon.isNil()) {
            view_.set("glyphFamily", QStringLiteral("Material Icons"));
            view_.set("glyph", QString(QChar(0xE5D4)));  // "more_vert"
        } else {
            setMenuGlyph(view_, icon, context());
        }
        view_.override("iconSize", p.number("icon_size"));
    }
    iconColor_ = p.color("icon_color");
    view_.set("enabled", !c.disabled());
    style_ = parseButtonStyle(p.raw("style"), theme());
    applyStyle();
    // Brings a menu that is open right now onto the new theme as well.
    menu_->setTheme(themeObject());
}

void PopupMenuButtonControl::openMenu() {
    // Runs from a click: a value that cannot be read must not leave the event handler.
    try {
        openMenuNow();
    } catch (const std::exception& e) {
        debugPrint(std::string("PopupMenuButton: ") + e.what());
    }
}

void PopupMenuButtonControl::openMenuNow() {
    const Props p = props();
    Control& c = control();
    // The view is empty until the first update has run.
    if (c.disabled() || !view_) return;
    QQuickItem* item = view_.item();

    ResolvedButtonStyle look;
    look.bgcolor = p.color("bgcolor");
    look.shadowColor = p.color("shadow_color");
    look.elevation = p.number("elevation");
    look.padding = p.insets("menu_padding");
    look.shape = p.shape("shape");
    // The limits reach the panel as the minimum and maximum size of its look; without them both
    // stay unset.
    if (auto limits = parseBoxConstraints(p.raw("size_constraints"))) {
        look.minimumSize = QSizeF(limits->minWidth, limits->minHeight);
        look.maximumSize = QSizeF(limits->maxWidth, limits->maxHeight);
    }
    const bool clip = p.enumeration("clip_behavior", ClipBehavior::None) != ClipBehavior::None;
    const auto ms = [](std::optional<Micros> d, int def) {
        // Cuts to whole milliseconds, so 1500 microseconds become 1.
        return d ? int(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count()) : def;
    };
    const std::optional<AnimationStyle> animation = parseAnimationStyle(p.raw("popup_animation_style"));
    const int enter = ms(animation ? animation->duration : std::nullopt, 120);
    // The exit time falls back to a given enter duration before the default. A duration of 200 ms
    // alone gives 200 and 200, a reverse duration of 50 ms alone gives 120 and 50, and neither
    // gives 120 and 75.
    menu_->setTimings(enter, ms(animation ? animation->reverseDuration : std::nullopt,
                                animation && animation->duration ? enter : 75));
    const bool under = p.enumeration("menu_position", PopupMenuPosition::Over) == PopupMenuPosition::Under;
    // In window coordinates, as PopupMenu::open expects. For a button 40 high, Under starts from
    // its point (0, 40) and Over from (0, 0).
    const QPointF corner = item->mapToScene(QPointF(0, under ? item->height() : 0));

    // Comes after the property reads above, so a value that throws there ends the call before an
    // event is sent. The items are read after it.
    c.triggerEvent("open");
    // The callback may run after the control is gone, so it holds a weak pointer and does not
    // capture this renderer.
    std::weak_ptr<Control> weak = controlPtr();
    menu_->open(buildPopupMenuEntries(c.children("items")), corner, look, clip,
                [weak](const std::optional<std::string>& value) {
                    const ControlPtr control = weak.lock();
                    if (!control) return;
                    // An empty string is still a choice; only a missing value means the menu was
                    // dismissed.
                    if (value)
                        control->triggerEvent("select", Value(*value));
                    else
                        control->triggerEvent("cancel");
                });
}

}  // namespace korvel
