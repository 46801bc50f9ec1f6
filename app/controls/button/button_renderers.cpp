/*
 * Calls the static registerRenderer() of four button controls in turn; a button type missing from
 * this list gets no renderer from here.
 */
#include "controls/button/button_renderers.h"

#include "controls/button/adaptive_button_control.h"
#include "controls/button/cupertino_button_control.h"
#include "controls/button/floating_action_button_control.h"
#include "controls/button/icon_button_control.h"

namespace korvel {

void registerButtonRenderers() {
    AdaptiveButtonControl::registerRenderer();
    IconButtonControl::registerRenderer();
    FloatingActionButtonControl::registerRenderer();
    CupertinoButtonControl::registerRenderer();
}

}  // namespace korvel
