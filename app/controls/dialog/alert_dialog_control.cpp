/*
 * Shows a dialog through an overlay, in a Material or a Cupertino form, built from icon, title,
 * content and actions. update() sets the overlay options and calls sync(); the overlay calls back
 * to check that it may open, to get the box and to place it. makeBox() creates the box once and
 * updateBox() fills it, both on opening and on updates while open. Values come from the control
 * first, then the dialog theme, then a default. An adaptive control at the end picks one of the
 * two forms as its delegate.
 */
#include "controls/dialog/alert_dialog_control.h"

#include <QFont>

#include "controls/button/adaptive_button_control.h"
#include "controls/dialog/overlay_placeholder.h"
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

// The dim color behind dialogs when neither the control nor the dialog theme gives one.
QColor defaultBarrier() { return QColor(0, 0, 0, int(0.54 * 255 + 0.5)); }

}  // namespace

// Connects the overlay to this object through callbacks that capture this. They run later, when
// control properties and box_ are in place, so each reads the current state instead of copies
// taken here.
AlertDialogControl::AlertDialogControl(ControlWidget& host, DialogBox::Form form)
    : ControlRenderer(host),
      form_(form),
      overlay_(host),
      icon_(std::make_unique<ChildWidgets>(host)),
      title_(std::make_unique<ChildWidgets>(host)),
      content_(std::make_unique<ChildWidgets>(host)),
      actions_(std::make_unique<ChildWidgets>(host)) {
    overlay_.content = [this] { return makeBox(); };
    // Uses insets_ and alignment_ as last computed by updateBox(); before the box exists there is
    // nothing to place.
    overlay_.layout = [this](QSizeF area) {
        if (box_) box_->place(area, insets_, alignment_);
    };
    // Refuses to open an empty dialog by throwing, not by returning false. A title given as text
    // counts as it is, while a title given as a control counts only if child() returns it.
    overlay_.canOpen = [this] {
        const Control& c = control();
        const bool title = c.has("title") && (!c.property("title").isControl() || c.child("title"));
        if (!title && !c.child("content") && c.children("actions").empty())
            throw KorvelError(std::string(typeName()) +
                              " has nothing to display. Provide at minimum one of the following: title, content, "
                              "actions.");
        return true;
    };
}

AlertDialogControl::~AlertDialogControl() {
    // The parts live in the box, which this renderer owns (the route only shows it).
    icon_.reset();
    // Everything built inside box_ is released first and the box is deleted last, so that no part
    // refers to an item already destroyed with the box.
    title_.reset();
    content_.reset();
    actions_.reset();
    surface_.reset();
    titleText_.reset();
    iconGlyph_.reset();
    delete box_.data();
}

const char* AlertDialogControl::typeName() const {
    return form_ == DialogBox::Form::Cupertino ? "CupertinoAlertDialog" : "AlertDialog";
}

// The overlay's source of content. The box is made on the first call and reused afterwards, but
// its contents are refreshed each time because changes made while the dialog was closed were not
// applied.
QQuickItem* AlertDialogControl::makeBox() {
    if (!box_) {
        box_ = new DialogBox(form_);
        surface_.create(context().engine(), QStringLiteral("DialogSurface"), themeObject(), box_);
        box_->setSurface(surface_.item());
    }
    updateBox();
    return box_;
}

// Brings every part of the box up to date. Does nothing before the first opening, since makeBox()
// will call it then. Icon and title are settled first because the title's centering and the
// paddings depend on which parts exist.
void AlertDialogControl::updateBox() {
    if (!box_) return;
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    const ComponentTheme& dialogTheme = t.component(Component::Dialog);
    const bool cupertino = form_ == DialogBox::Form::Cupertino;
    surface_.setTheme(themeObject());
    surface_.set("cupertino", cupertino);

    // Icon: a control, or an icon value in the icon color.
    LayoutItem* icon = nullptr;
    if (!cupertino && p.raw("icon").isControl()) {
        icon = icon_->buildWidget(c, "icon", box_);
    } else {
        // A control icon from an earlier update is dropped, so that it and the glyph are never
        // shown together. The Cupertino form shows no icon at all.
        icon_->clear();
        if (!cupertino)
            if (auto data = parseIconData(p.raw("icon"), context().iconResolvers())) {
                if (!iconGlyph_) {
                    iconBox_ = new ImplicitSizeBox(box_);
                    iconGlyph_.create(context().engine(), QStringLiteral("DialogIcon"), themeObject(), iconBox_);
                    iconBox_->setItem(iconGlyph_.item());
                }
                iconGlyph_.setTheme(themeObject());
                iconGlyph_.set("glyph", data->text());
                iconGlyph_.set("glyphFamily", data->fontFamily());
                std::optional<QColor> color = p.color("icon_color");
                if (!color)
                    if (const QColor* themed = dialogTheme.get<QColor>("icon_color")) color = *themed;
                iconGlyph_.override("color", color);
                icon = iconBox_;
            }
    }
    // The glyph view is no longer used: the icon was removed or is now a control. The view goes
    // before the box it sits in.
    if (!icon && iconBox_) {
        iconGlyph_.reset();
        delete iconBox_.data();
    }

    // Title: a control or text.
    LayoutItem* title = nullptr;
    if (p.raw("title").isControl()) {
        title = title_->buildWidget(c, "title", box_);
    } else {
        title_->clear();
        if (p.has("title")) {
            if (!titleText_) {
                titleBox_ = new ImplicitSizeBox(box_);
                titleText_.create(context().engine(), QStringLiteral("DialogTitle"), themeObject(), titleBox_);
                titleBox_->setItem(titleText_.item());
            }
            titleText_.setTheme(themeObject());
            titleText_.set("text", p.qtext("title"));
            titleText_.set("cupertino", cupertino);
            // Centered in the Cupertino form, and in the Material form when an icon stands above
            // it.
            titleText_.set("centered", cupertino || icon != nullptr);
            std::optional<TextStyle> style = p.textStyle("title_text_style");
            if (!style)
                if (const TextStyle* themed = dialogTheme.get<TextStyle>("title_text_style")) style = *themed;
            // Read after setTheme(), so a partial style is applied on top of the current theme's
            // font.
            const QFont base = titleText_.get("defaultFont").value<QFont>();
            titleText_.override("font", style ? std::optional<QFont>(style->applyTo(base)) : std::nullopt);
            titleText_.override("color", style ? style->color : std::nullopt);
            title = titleBox_;
        }
    }
    if (!title && titleBox_) {
        titleText_.reset();
        delete titleBox_.data();
    }

    LayoutItem* content = content_->buildWidget(c, "content", box_);
    const auto& actionWidgets = actions_->buildWidgets(c, "actions", box_);
    std::vector<LayoutItem*> actions(actionWidgets.begin(), actionWidgets.end());
    // Absent parts are passed as null.
    box_->setParts(icon, title, content, actions);

    DialogBox::Paddings pads;
    if (cupertino) {
        // The gaps depend on the neighbours. With title and content the title has 4 below and the
        // content 0 above; content alone has 20 above.
        pads.title = QMarginsF(16, 20, 16, content ? 4 : 0);
        pads.content = QMarginsF(16, title ? 0 : 20, 16, 0);
        pads.actionSpacing = 0;
    } else {
        pads.icon = p.insets("icon_padding", QMarginsF(24, 24, 24, 16));
        // Avoids doubled gaps. Below an icon the top is 0, as the icon's own padding already
        // leaves 16; above content the bottom is 0, as the content starts with 20. A title alone
        // gets 24 above and 20 below.
        pads.title = p.insets("title_padding", QMarginsF(24, icon ? 0 : 24, 24, content ? 0 : 20));
        pads.content = p.insets("content_padding", QMarginsF(24, 20, 24, 24));
        QMarginsF actionsPad(24, 0, 24, 24);
        if (const QMarginsF* themed = dialogTheme.get<QMarginsF>("actions_padding")) actionsPad = *themed;
        pads.actions = p.insets("actions_padding", actionsPad);
        pads.overflowSpacing = p.number("actions_overflow_button_spacing", 0);
        pads.actionsAlignment = p.enumeration("actions_alignment", MainAxisAlignment::End);
    }
    box_->setPaddings(pads);
    box_->setDividerColor(t.brightness == Brightness::Dark ? QColor(84, 84, 88, 153) : QColor(60, 60, 67, 74));

    // Falls back to the theme for a color the control leaves unset. If both are unset the result
    // is empty, and no color is passed to the surface.
    auto themed = [&](std::optional<QColor> value, const char* key) {
        if (!value)
            if (const QColor* c = dialogTheme.get<QColor>(key)) value = *c;
        return value;
    };
    surface_.override("containerColor", themed(p.color("bgcolor"), "bgcolor"));
    surface_.override("shadowColor", themed(p.color("shadow_color"), "shadow_color"));
    std::optional<double> elevation = p.number("elevation");
    if (!elevation)
        if (const double* e = dialogTheme.get<double>("elevation")) elevation = *e;
    surface_.override("elevation", elevation);
    std::optional<OutlinedShape> shape = p.shape("shape");
    if (!shape)
        if (const OutlinedShape* s = dialogTheme.get<OutlinedShape>("shape")) shape = *s;
    // The surface takes a single radius, so the top left corner stands for the whole shape.
    surface_.override("cornerRadius", shape ? std::optional<double>(shape->radius.topLeft) : std::nullopt);
    surface_.override("outlineColor", shape && shape->side ? std::optional<QColor>(shape->side->color) : std::nullopt);
    surface_.override("outlineWidth", shape && shape->side ? std::optional<double>(shape->side->width) : std::nullopt);
    const ClipBehavior clip = p.enumeration("clip_behavior", ClipBehavior::None);
    box_->setClip(clip != ClipBehavior::None);

    QMarginsF insets(40, 24, 40, 24);
    if (const QMarginsF* themedInsets = dialogTheme.get<QMarginsF>("inset_padding")) insets = *themedInsets;
    // Kept in members because the overlay's layout callback needs them later, each time the dialog
    // is placed.
    insets_ = p.insets("inset_padding", insets);
    std::optional<Alignment> alignment = p.alignment("alignment");
    if (!alignment)
        if (const Alignment* a = dialogTheme.get<Alignment>("alignment")) alignment = *a;
    alignment_ = alignment.value_or(Alignment::center());
}

// The root is only a placeholder in the page; the dialog itself is shown by the overlay. Options
// are set and an open box is refreshed before sync(), so the overlay works with current values.
void AlertDialogControl::update() {
    if (!root()) setRoot(new OverlayPlaceholder());
    const Props p = props();
    const Theme& t = theme();
    overlay_.options.dismissible = !p.flag("modal");
    std::optional<QColor> barrier = p.color("barrier_color");
    if (!barrier)
        if (const QColor* themed = t.component(Component::Dialog).get<QColor>("barrier_color")) barrier = *themed;
    overlay_.options.barrierColor = barrier.value_or(defaultBarrier());
    // A closed dialog is not refreshed here, as makeBox() does it on the next opening.
    if (overlay_.isOpen()) updateBox();
    overlay_.sync();
}

void CupertinoAlertDialogControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoAlertDialogControl>("CupertinoAlertDialogControl");
}

AdaptiveAlertDialogControl::AdaptiveAlertDialogControl(ControlWidget& host) : DelegatingControl(host) {}

void AdaptiveAlertDialogControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<AdaptiveAlertDialogControl>("AdaptiveAlertDialogControl");
}

// Chooses the form from the control and the platform on each update. The number passed along, 1
// for Cupertino and 0 for Material, identifies the form that the factory function builds.
void AdaptiveAlertDialogControl::update() {
    const bool cupertino = usesCupertinoForm(control(), context().platform());
    ControlWidget& h = host();
    updateDelegate(cupertino ? 1 : 0, [cupertino, &h]() -> std::unique_ptr<ControlRenderer> {
        if (cupertino) return std::make_unique<CupertinoAlertDialogControl>(h);
        return std::make_unique<AlertDialogControl>(h, DialogBox::Form::Material);
    });
}

}  // namespace korvel
