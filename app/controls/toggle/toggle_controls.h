// Registers the toggle family: checkboxes, radios and their group, switches (each with its iOS-style form).
#pragma once

namespace korvel {

void registerToggleControls();

}  // namespace korvel
