#include "controls/layout/layout_controls.h"

#include "controls/layout/divider_control.h"
#include "controls/layout/flex_controls.h"
#include "controls/layout/placeholder_control.h"
#include "controls/layout/responsive_row_control.h"
#include "controls/layout/safe_area_control.h"
#include "controls/layout/stack_control.h"
#include "rendering/korvel_core_extension.h"

namespace korvel {

void registerLayoutControls() {
    KorvelCoreExtension::registerRenderer<ColumnControl>("ColumnControl");
    KorvelCoreExtension::registerRenderer<RowControl>("RowControl");
    KorvelCoreExtension::registerRenderer<StackControl>("StackControl");
    KorvelCoreExtension::registerRenderer<ResponsiveRowControl>("ResponsiveRowControl");
    KorvelCoreExtension::registerRenderer<SafeAreaControl>("SafeAreaControl");
    KorvelCoreExtension::registerRenderer<DividerControl>("DividerControl");
    KorvelCoreExtension::registerRenderer<VerticalDividerControl>("VerticalDividerControl");
    KorvelCoreExtension::registerRenderer<PlaceholderControl>("PlaceholderControl");
}

}  // namespace korvel
