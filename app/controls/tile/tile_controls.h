// Registers the tile family: list tiles (material and iOS-style), the expansion tile and the expansion
// panel list.
#pragma once

namespace korvel {

void registerTileControls();

}  // namespace korvel
