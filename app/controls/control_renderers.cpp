#include "controls/control_renderers.h"

#include "controls/autocomplete/auto_complete_control.h"
#include "controls/card/card_control.h"
#include "controls/container/container_control.h"
#include "controls/gesture/gesture_detector_control.h"
#include "controls/layout/layout_controls.h"
#include "controls/search/search_bar_control.h"
#include "controls/text/text_control.h"
#include "controls/textfield/text_field_control.h"
#include "rendering/korvel_app_control.h"
#include "rendering/page_control.h"
#include "rendering/pagelet_control.h"
#include "rendering/view_control.h"

namespace korvel {

void registerControlRenderers() {
    // One line per control family.
    TextControl::registerRenderer();
    registerTextFieldControls();
    registerAutoCompleteControls();
    SearchBarControl::registerRenderer();
    ContainerControl::registerRenderer();
    CardControl::registerRenderer();
    GestureDetectorControl::registerRenderer();
    registerLayoutControls();
    PageControl::registerRenderer();
    ViewControl::registerRenderer();
    PageletControl::registerRenderer();
    KorvelAppControl::registerRenderer();
}

}  // namespace korvel
