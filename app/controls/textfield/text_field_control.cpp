/*
 * Registers the text field renderers and decides which look the adaptive field takes.
 */
#include "controls/textfield/text_field_control.h"

#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"

namespace korvel {

void CupertinoTextFieldControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoTextFieldControl>("CupertinoTextFieldControl");
}

void AdaptiveTextFieldControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<AdaptiveTextFieldControl>("AdaptiveTextFieldControl");
}

// An unset `adaptive` counts as false. The base class asks again at each apply, so a changed
// answer rebuilds the frame and the editor.
bool AdaptiveTextFieldControl::cupertino() const {
    if (!control().adaptive().value_or(false)) return false;
    const QString& platform = context().platform();
    return platform == QLatin1String("ios") || platform == QLatin1String("macos");
}

void registerTextFieldControls() {
    AdaptiveTextFieldControl::registerRenderer();
    CupertinoTextFieldControl::registerRenderer();
}

}  // namespace korvel
