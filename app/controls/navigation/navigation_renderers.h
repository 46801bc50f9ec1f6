// The navigation controls: app bars, navigation bars, rail, drawer and the tab set.
#pragma once

namespace korvel {

void registerNavigationControls();

}  // namespace korvel
