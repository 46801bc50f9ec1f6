// Registers the renderers of the dialog and overlay family: alert dialogs and dialog actions, bottom
// sheets, snack bar, banner and the date, date range and time pickers.
#pragma once

namespace korvel {
void registerDialogRenderers();
}  // namespace korvel
