// Installs the service machinery: the services of the core table, the page's hooks that make its service
// registry and bind its window control, and the window state every session reports. Runs at start-up
// (static initialisation of App); tests that link the module call it themselves.
#pragma once

namespace korvel {

void installServices();

}  // namespace korvel
