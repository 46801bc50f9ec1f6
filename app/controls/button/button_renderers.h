// Registers the renderers of the button family: AdaptiveButtonControl (the five material kinds and
// "AdaptiveButton"), IconButtonControl, FloatingActionButtonControl and CupertinoButtonControl.
#pragma once

namespace korvel {
void registerButtonRenderers();
}  // namespace korvel
