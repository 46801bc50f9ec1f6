// The lists and scrolling collections: ListView, GridView, ReorderableListView, ReorderableDragHandle and
// PageView.
#pragma once

namespace korvel {

void registerListControls();

}  // namespace korvel
