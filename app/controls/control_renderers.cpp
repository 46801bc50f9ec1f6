/*
 * Runs the registration of each control family once, in a fixed sequence, and keeps no state of
 * its own, so calling it again would run each registration again. The calls pass nothing to one
 * another. A new control family needs both its include above and a call in this function; without
 * the call its registration does not run from here.
 */
#include "controls/control_renderers.h"

#include "controls/autocomplete/auto_complete_control.h"
#include "controls/avatar/circle_avatar_control.h"
#include "controls/button/button_renderers.h"
#include "controls/canvas/canvas_control.h"
#include "controls/card/card_control.h"
#include "controls/container/container_control.h"
#include "controls/datatable/data_table_control.h"
#include "controls/dialog/dialog_renderers.h"
#include "controls/gesture/gesture_detector_control.h"
#include "controls/icon/icon_control.h"
#include "controls/image/image_control.h"
#include "controls/layout/layout_controls.h"
#include "controls/list/list_renderers.h"
#include "controls/menu/menu_renderers.h"
#include "controls/navigation/navigation_renderers.h"
#include "controls/progress/progress_controls.h"
#include "controls/rotated_box/rotated_box_control.h"
#include "controls/search/search_bar_control.h"
#include "controls/selection_area/selection_area_control.h"
#include "controls/slider/slider_controls.h"
#include "controls/text/text_control.h"
#include "controls/textfield/text_field_control.h"
#include "controls/tile/tile_controls.h"
#include "controls/toggle/toggle_controls.h"
#include "rendering/korvel_app_control.h"
#include "rendering/page_control.h"
#include "rendering/pagelet_control.h"
#include "rendering/view_control.h"

namespace korvel {

void registerControlRenderers() {
    // One line per control family.
    TextControl::registerRenderer();
    // Calls of this form are free functions that stand for a family, while the
    // Class::registerRenderer() form is a static member of one control class. A control added to a
    // family that has such a function belongs in that function rather than on a line of its own
    // here.
    registerTextFieldControls();
    registerAutoCompleteControls();
    SearchBarControl::registerRenderer();
    ContainerControl::registerRenderer();
    CardControl::registerRenderer();
    GestureDetectorControl::registerRenderer();
    registerToggleControls();
    registerSliderControls();
    registerTileControls();
    DataTableControl::registerRenderer();
    registerLayoutControls();
    registerListControls();
    registerNavigationControls();
    // This and the next three calls belong to classes from the rendering directory, not the
    // controls one, and are registered the same way.
    PageControl::registerRenderer();
    ViewControl::registerRenderer();
    PageletControl::registerRenderer();
    KorvelAppControl::registerRenderer();
    ImageControl::registerRenderer();
    IconControl::registerRenderer();
    CircleAvatarControl::registerRenderer();
    registerProgressControls();
    RotatedBoxControl::registerRenderer();
    SelectionAreaControl::registerRenderer();
    CanvasControl::registerRenderer();
    registerButtonRenderers();
    registerDialogRenderers();
    registerMenuControls();
}

}  // namespace korvel
