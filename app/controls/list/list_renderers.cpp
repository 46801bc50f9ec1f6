/*
 * Registers the renderers of the list, grid, page and reorderable controls by calling each class's
 * own registration; a class left out here is not registered by this call.
 */
#include "controls/list/list_renderers.h"

#include "controls/list/grid_view_control.h"
#include "controls/list/list_view_control.h"
#include "controls/list/page_view_control.h"
#include "controls/list/reorderable_drag_handle_control.h"
#include "controls/list/reorderable_list_view_control.h"

namespace korvel {

void registerListControls() {
    ListViewControl::registerRenderer();
    GridViewControl::registerRenderer();
    PageViewControl::registerRenderer();
    ReorderableListViewControl::registerRenderer();
    ReorderableDragHandleControl::registerRenderer();
}

}  // namespace korvel
