/*
 * Shows a message bar through overlay_, which calls back into this class for the content check,
 * the item and its placement. update() works out the display time, refreshes a bar already on
 * screen and then syncs the overlay. makeBox() builds the view on first use and keeps it,
 * updateBox() copies properties and theme values into it, and place() sizes and positions it in
 * the given area. The control's own root is only a placeholder.
 */
#include "controls/dialog/snack_bar_control.h"

#include "controls/dialog/overlay_placeholder.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/theme.h"

namespace korvel {

namespace {
constexpr int kDefaultDurationMs = 4000;
}  // namespace

SnackBarControl::SnackBarControl(ControlWidget& host)
    : ControlRenderer(host),
      overlay_(host, PageMessenger::Kind::SnackBar),
      content_(std::make_unique<ChildWidgets>(host)) {
    overlay_.content = [this] { return makeBox(); };
    overlay_.layout = [this](QSizeF area) { place(area); };
    overlay_.check = [this] {
        const Control& c = control();
        const Value& content = c.property("content");
        // A control given as content counts only if child() finds it; plain text passes.
        if (content.isNil() || (content.isControl() && !c.child("content")))
            throw KorvelError("SnackBar.content must be provided and visible");
    };
}

SnackBarControl::~SnackBarControl() {
    // Goes before the view, because the content widget is built inside the view's labelSlot.
    content_.reset();
    view_.reset();
    delete box_.data();
}

void SnackBarControl::registerRenderer() { KorvelCoreExtension::registerRenderer<SnackBarControl>("SnackBarControl"); }

QQuickItem* SnackBarControl::makeBox() {
    if (!box_) {
        box_ = new ImplicitSizeBox();
        box_->setFillWidth(true);
        view_.create(context().engine(), QStringLiteral("Snackbar"), themeObject(), box_);
        box_->setItem(view_.item());
        // Connected once, when the box is made. The handler looks up the action at click time, so
        // an action changed later needs no new connection.
        view_.on<>("actionTriggered", [this] {
            const Control& c = control();
            if (ControlPtr action = c.child("action"))
                action->triggerEvent("click");
            else
                control().triggerEvent("action");
            overlay_.hide();
        });
        view_.on<>("closeTriggered", [this] { overlay_.hide(); });
    }
    updateBox();
    return box_;
}

void SnackBarControl::updateBox() {
    if (!box_) return;
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    const ComponentTheme& snackTheme = t.component(Component::SnackBar);
    view_.setTheme(themeObject());
    // A content control goes into the label slot and the text is emptied, so the two don't appear
    // together.
    ControlWidget* custom = content_->buildWidget(c, "content", view_.item()->findChild<QQuickItem*>("labelSlot"));
    view_.set("customContent", custom != nullptr);
    view_.set("text", custom ? QString() : p.qtext("content"));

    // The action: a text, or a SnackBarAction control with its own label and colors.
    QString actionText;
    std::optional<QColor> actionColor, actionBg;
    bool actionEnabled = true;
    if (ControlPtr action = c.child("action")) {
        const Props a(*action, t);
        actionText = a.qtext("label", QStringLiteral("Action"));
        actionEnabled = !action->disabled();
        actionColor = actionEnabled ? a.color("text_color") : a.color("disabled_text_color");
        actionBg = actionEnabled ? a.color("bgcolor") : a.color("disabled_bgcolor");
    } else if (p.raw("action").isString()) {
        actionText = p.qtext("action");
    }
    // Reached for a text action and for an action control with no color for its current state, so
    // a disabled action can get the theme's color too.
    if (!actionColor)
        if (const QColor* v = snackTheme.get<QColor>("action_text_color")) actionColor = *v;
    view_.set("actionText", actionText);
    view_.set("actionEnabled", actionEnabled);
    view_.override("actionColor", actionColor);
    view_.override("actionContainerColor", actionBg);

    bool showClose = p.flag("show_close_icon");
    // The theme counts only when the property is absent; an explicit false still wins over it.
    if (!p.has("show_close_icon"))
        if (const bool* v = snackTheme.get<bool>("show_close_icon")) showClose = *v;
    view_.set("showCloseIcon", showClose);
    view_.override("closeIconColor", p.color("close_icon_color"));
    std::optional<QColor> bg = p.color("bgcolor");
    if (!bg)
        if (const QColor* v = snackTheme.get<QColor>("bgcolor")) bg = *v;
    view_.override("containerColor", bg);
    view_.override("elevation", p.number("elevation"));
    const bool floating = p.enumeration("behavior", SnackBarBehavior::Fixed) == SnackBarBehavior::Floating;
    std::optional<OutlinedShape> shape = p.shape("shape");
    // The view takes a single radius, so the shape's top left corner decides it. Without a shape
    // it is 4 when floating and 0 otherwise.
    view_.override("cornerRadius",
                   shape ? std::optional<double>(shape->radius.topLeft) : std::optional<double>(floating ? 4.0 : 0.0));
    if (auto padding = p.insets("padding")) {
        view_.set("leftPadding", padding->left());
        view_.set("rightPadding", padding->right());
        view_.set("topPadding", padding->top());
        view_.set("bottomPadding", padding->bottom());
    }
    box_->setClip(p.enumeration("clip_behavior", ClipBehavior::HardEdge) != ClipBehavior::None);
}

void SnackBarControl::place(QSizeF area) {
    if (!box_) return;
    const Props p = props();
    const bool floating = p.enumeration("behavior", SnackBarBehavior::Fixed) == SnackBarBehavior::Floating;
    double width = area.width();
    QMarginsF margin;
    if (floating) {
        if (auto w = p.number("width")) {
            // Capped at the area and centered: a width of 300 in an area 400 wide leaves 50 on
            // each side. `margin` is not read in this case.
            width = std::min(*w, area.width());
            margin = QMarginsF((area.width() - width) / 2, 0, (area.width() - width) / 2, 10);
        } else {
            margin = p.insets("margin", QMarginsF(15, 5, 15, 10));
            width = std::max(0.0, area.width() - margin.left() - margin.right());
        }
    }
    // Equal minimum and maximum fix the width, while the height may be anything up to the area's.
    // With an area 800 high, a bar 48 high and a bottom margin of 10, y is 800 - 48 - 10 = 742.
    const QSizeF s = box_->layout(LayoutConstraints{width, width, 0, area.height()});
    box_->setPosition({margin.left(), area.height() - s.height() - margin.bottom()});
}

void SnackBarControl::update() {
    if (!root()) setRoot(new OverlayPlaceholder());
    const Props p = props();
    const std::optional<Micros> duration = p.duration("duration");
    if (duration && duration->count() < 0) throw KorvelError("SnackBar.duration must not be negative");
    const bool hasAction = p.has("action");
    const bool persist = p.flag("persist", hasAction);
    // Micros become milliseconds, so 2500000 gives 2500. No value at all stands for a bar that
    // persists.
    overlay_.durationMs =
        persist ? std::nullopt : std::optional<int>(duration ? int(duration->count() / 1000) : kDefaultDurationMs);
    // A bar that isn't shown needs no refresh, since makeBox() fills it from the current
    // properties.
    if (overlay_.isShown()) updateBox();
    overlay_.sync();
}

}  // namespace korvel
