/*
 * Makes the dialog and overlay controls available by calling the registration function of each
 * renderer class in turn.
 */
#include "controls/dialog/dialog_renderers.h"

#include "controls/dialog/alert_dialog_control.h"
#include "controls/dialog/banner_control.h"
#include "controls/dialog/bottom_sheet_control.h"
#include "controls/dialog/cupertino_dialog_action_control.h"
#include "controls/dialog/picker_controls.h"
#include "controls/dialog/snack_bar_control.h"

namespace korvel {

// The renderers in this family that are registered through KorvelCoreExtension pass their
// control's type name along with the class. A new control of the family needs its own call here
// before it can be created by name.
void registerDialogRenderers() {
    AdaptiveAlertDialogControl::registerRenderer();
    CupertinoAlertDialogControl::registerRenderer();
    CupertinoDialogActionControl::registerRenderer();
    BottomSheetControl::registerRenderer();
    CupertinoBottomSheetControl::registerRenderer();
    SnackBarControl::registerRenderer();
    BannerControl::registerRenderer();
    DatePickerControl::registerRenderer();
    DateRangePickerControl::registerRenderer();
    TimePickerControl::registerRenderer();
}

}  // namespace korvel
