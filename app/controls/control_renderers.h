// Registers the renderers of every control family with the core extension. Call once at start-up,
// before the first app is shown.
#pragma once

namespace korvel {

void registerControlRenderers();

}  // namespace korvel
