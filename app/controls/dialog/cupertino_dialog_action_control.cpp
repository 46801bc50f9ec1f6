/*
 * Puts a dialog action on screen as a box holding one style view, and turns a press into a "click"
 * event. update() first validates `content`, then makes whatever is gone of the box and view, and
 * last pushes theme, label, flags and font into the view. The label is either plain text set on
 * the view or a control built into the view's "labelSlot", so the view has to exist before the
 * label is built.
 */
#include "controls/dialog/cupertino_dialog_action_control.h"

#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/theme_object.h"

namespace korvel {

CupertinoDialogActionControl::CupertinoDialogActionControl(ControlWidget& host)
    : ControlRenderer(host), label_(std::make_unique<ChildWidgets>(host)) {
    interaction_.onClick = [this] { control().triggerEvent("click"); };
}

// The label's widgets go first, while the view whose slot holds them still exists.
CupertinoDialogActionControl::~CupertinoDialogActionControl() { label_.reset(); }

void CupertinoDialogActionControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoDialogActionControl>("CupertinoDialogActionControl");
}

void CupertinoDialogActionControl::update() {
    const Props p = props();
    const Control& c = control();
    const Value& content = p.raw("content");
    const bool text = content.isString() || content.isNumber();
    if (!text && !c.child("content"))
        throw KorvelError("CupertinoDialogAction.content must be a string or visible Control");
    if (!view_ || !box_) {
        if (!box_) {
            box_ = new ImplicitSizeBox();
            setRoot(box_);
        }
        view_.create(context().engine(), QStringLiteral("CupertinoDialogAction"), themeObject(), box_);
        box_->setItem(view_.item());
        interaction_.attach(view_.item());
    }
    view_.setTheme(themeObject());
    ControlWidget* custom =
        text ? nullptr : label_->buildWidget(c, "content", view_.item()->findChild<QQuickItem*>("labelSlot"));
    // Going from a control to text empties the slot, so the old widget does not stay beside the
    // text.
    if (!custom) label_->clear();
    view_.set("text", text ? p.qtext("content") : QString());
    view_.set("customLabel", custom != nullptr);
    view_.set("isDefault", p.flag("default"));
    view_.set("destructive", p.flag("destructive"));
    const std::optional<TextStyle> style = p.textStyle("text_style");
    QFont font = themeObject() ? themeObject()->property("bodyLarge").value<QFont>() : QFont();
    // The size is set before `text_style` is applied, so the style works on a 17 pixel base
    // instead of the theme's size.
    font.setPixelSize(17);
    view_.override("font", style ? std::optional<QFont>(style->applyTo(font)) : std::nullopt);
    view_.override("labelColor", style ? style->color : std::nullopt);
    view_.set("enabled", !c.disabled());
}

}  // namespace korvel
