/*
 * Calls the static registration of each tile renderer in turn, so a caller needs none of the
 * renderer headers.
 */
#include "controls/tile/tile_controls.h"

#include "controls/tile/expansion_panel_list_control.h"
#include "controls/tile/expansion_tile_control.h"
#include "controls/tile/list_tile_control.h"

namespace korvel {

void registerTileControls() {
    ListTileControl::registerRenderer();
    ExpansionTileControl::registerRenderer();
    ExpansionPanelListControl::registerRenderer();
}

}  // namespace korvel
