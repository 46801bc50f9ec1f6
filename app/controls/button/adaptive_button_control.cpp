/*
 * Chooses which of three renderers draws a button and hands the work to it. Each update() works
 * out the form afresh from the adaptive flag, the page platform and the parent's type, then passes
 * it to updateDelegate() with a function that can make the matching renderer.
 */
#include "controls/button/adaptive_button_control.h"

#include "controls/button/button_control.h"
#include "controls/button/cupertino_button_control.h"
#include "controls/dialog/cupertino_dialog_action_control.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"

namespace korvel {

namespace {
enum Form { Material, Cupertino, DialogAction };
}  // namespace

bool usesCupertinoForm(const Control& control, const QString& pagePlatform) {
    // Lower-casing lets "iOS" and "macOS" match in any spelling of case; an unset adaptive flag
    // counts as false.
    const QString platform = pagePlatform.toLower();
    return control.adaptive().value_or(false) && (platform == u"ios" || platform == u"macos");
}

AdaptiveButtonControl::AdaptiveButtonControl(ControlWidget& host) : DelegatingControl(host) {}

void AdaptiveButtonControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<AdaptiveButtonControl>("AdaptiveButtonControl");
}

void AdaptiveButtonControl::update() {
    const Control& c = control();
    Form form = Material;
    if (usesCupertinoForm(c, context().platform())) {
        const ControlPtr parent = c.parent();
        // Looks at the direct parent only: a button in a row inside an alert dialog gets the
        // Cupertino form, not the dialog action.
        const bool inDialog = parent && (parent->type() == "AlertDialog" || parent->type() == "CupertinoAlertDialog");
        form = inDialog ? DialogAction : Cupertino;
    }
    ControlWidget& h = host();
    updateDelegate(form, [form, &h]() -> std::unique_ptr<ControlRenderer> {
        switch (form) {
            case Cupertino: return std::make_unique<CupertinoButtonControl>(h);
            case DialogAction: return std::make_unique<CupertinoDialogActionControl>(h);
            default: return std::make_unique<ButtonControl>(h);
        }
    });
}

}  // namespace korvel
