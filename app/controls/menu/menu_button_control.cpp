/*
 * Builds the button of a menu entry and keeps it in step with its properties. A derived class
 * calls updateButton(), which creates the view when needed, fills its label, leading and trailing
 * slots, and sets the enabled state and the style. Clicks and hovers come back through the
 * interaction_ callbacks and go on to the derived class's clicked() and hovered() while the entry
 * is enabled. Key presses take another way: a filter on the view hands them to the menu tree.
 */
#include "controls/menu/menu_button_control.h"

#include <QKeyEvent>
#include <limits>

#include "controls/button/button_view.h"
#include "controls/menu/menu_panel.h"
#include "controls/menu/menu_text.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// Hands the navigation keys of an entry's button to the menu.
class MenuKeyFilter : public QObject {
public:
    explicit MenuKeyFilter(MenuButtonControl& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Other events, key releases among them, go on to the button; so does a press for which
        // handleMenuKey() returns false.
        if (event->type() != QEvent::KeyPress) return false;
        return handleMenuKey(owner_, owner_.container(), static_cast<QKeyEvent*>(event));
    }

private:
    MenuButtonControl& owner_;
};

}  // namespace

MenuButtonControl::MenuButtonControl(ControlWidget& host, const char* typeName, const char* trailingProperty,
                                     bool clipByDefault)
    : ControlRenderer(host),
      typeName_(typeName),
      trailingProperty_(trailingProperty),
      clipByDefault_(clipByDefault),
      label_(std::make_unique<ChildWidgets>(host)),
      leading_(std::make_unique<ChildWidgets>(host)),
      trailing_(std::make_unique<ChildWidgets>(host)) {
    interaction_.onClick = [this] {
        if (enabled_) clicked();
    };
    interaction_.onHover = [this](bool in) {
        if (!enabled_) return;
        // Sent before hovered(), which may move the keyboard focus, so "hover" comes ahead of a
        // "focus" that it causes.
        control().triggerEvent("hover", in);
        hovered(in);
    };
    // Not tied to enabled_, so an entry that is disabled while it has the focus can still send its
    // "blur". Gaining focus also scrolls the panel, since the keys can reach a row that is out of
    // sight.
    interaction_.onFocus = [this](bool focused) {
        if (focused) ensureMenuRowVisible(view_.item());
        control().triggerEvent(focused ? "focus" : "blur");
    };
    interaction_.onStatesChanged = [this] {
        // Before the first updateButton() there is no style yet, and a style without
        // state-dependent values would resolve to the same look again.
        if (style_ && style_->dependsOnState()) applyStyle();
    };
}

MenuButtonControl::~MenuButtonControl() {
    // The key filter goes first, so no key press reaches this object through it while the child
    // widgets are torn down.
    keys_.reset();
    label_.reset();
    leading_.reset();
    trailing_.reset();
}

// An entry whose view is not built or not visible counts as disabled, whatever enabled_ says.
bool MenuButtonControl::entryEnabled() const { return enabled_ && view_.item() && view_.item()->isVisible(); }

// An entry without a container counts as outside a panel, so updateButton() gives it the measures
// of a bar button.
bool MenuButtonControl::inPanel() const {
    MenuContainer* c = container();
    return c && !c->isBar();
}

void MenuButtonControl::applyStyle() {
    const QFont font = themeObject() ? themeObject()->property("labelLarge").value<QFont>() : QFont();
    const WidgetStates states = interaction_.states();
    applyButtonStyle(view_, style_ ? &*style_ : nullptr, states, font);
    interaction_.setCursor(style_ ? style_->resolve(states).mouseCursor : std::nullopt);
}

void MenuButtonControl::updateButton(bool pressable, const QString& trailingGlyph) {
    const Props p = props();
    const Control& c = control();
    // The view and the box are tested separately because the view can be missing while the box is
    // still there. Then the box stays the root, and only the view, its interaction and its key
    // filter are set up again.
    if (!view_ || !box_) {
        if (!box_) {
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), QStringLiteral("MenuButton"), themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
        keys_ = std::make_unique<MenuKeyFilter>(*this);
        view_.item()->installEventFilter(keys_.get());
    }
    view_.setTheme(themeObject());
    QQuickItem* item = view_.item();

    const Value& content = p.raw("content");
    ControlWidget* label =
        content.isControl() ? label_->buildWidget(c, "content", item->findChild<QQuickItem*>("labelSlot")) : nullptr;
    // When `content` changes from a control to plain text, this removes the earlier label widget,
    // which would otherwise stay in the slot.
    if (!label) label_->clear();
    ControlWidget* leading = leading_->buildWidget(c, "leading", item->findChild<QQuickItem*>("leadingSlot"));
    ControlWidget* trailing =
        trailing_->buildWidget(c, trailingProperty_, item->findChild<QQuickItem*>("trailingSlot"));
    const QString text = menuLabelText(content);
    if (!label && text.isEmpty() && !leading && !trailing)
        throw KorvelError(std::string(typeName_) + " must have a visible content, leading or " + trailingProperty_ +
                          " control");
    view_.set("customLabel", label != nullptr);
    view_.set("text", text);
    view_.set("customLeading", leading != nullptr);
    view_.set("customTrailing", trailing != nullptr);
    view_.set("trailingGlyph", trailingGlyph);

    enabled_ = pressable && !c.disabled();
    view_.set("enabled", enabled_);
    const bool panel = inPanel();
    view_.set("minimumHeight", panel ? 48.0 : 40.0);
    // In a submenu a long text label is cut at the panel's width, or wraps with `overflow_axis` "vertical".
    view_.set("maximumRowWidth", panel ? 280.0 : std::numeric_limits<double>::infinity());
    view_.set("wrapLabel", p.enumeration("overflow_axis", Axis::Horizontal) == Axis::Vertical);
    view_.set("cornerRadius", panel ? 0.0 : 4.0);
    box_->setClip(p.enumeration("clip_behavior", clipByDefault_ ? ClipBehavior::HardEdge : ClipBehavior::None) !=
                  ClipBehavior::None);

    const Theme& t = theme();
    ButtonStyleDefaults d;
    d.color = t.colorScheme.primary;
    d.bgcolor = d.overlayColor = d.shadowColor = QColor(Qt::transparent);
    d.elevation = 0;
    d.padding = QMarginsF(8, 8, 8, 8);
    // Of the general button defaults only the shape is used; the colors, elevation and padding are
    // the menu's own, set above.
    d.shape = materialButtonStyleDefaults(t, std::nullopt, std::nullopt, 0).shape;
    style_ = parseButtonStyle(p.raw("style"), t, d);
    applyStyle();

    // A new focus token takes the keyboard focus (the token is kept from build to build).
    if (auto token = p.optionalText("focus"); token && token != lastFocusToken_) {
        // Stored so that a later update with the same token does not pull the focus back from
        // another item: "a" followed by "a" takes it once, "a" followed by "b" twice.
        lastFocusToken_ = token;
        item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

}  // namespace korvel
