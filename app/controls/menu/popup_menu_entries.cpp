/*
 * Picks the visible menu items out of a control list, copies what a menu needs from each into an
 * entry record, and sends the click of a chosen entry.
 */
#include "controls/menu/popup_menu_entries.h"

#include "values/getters.h"
#include "values/numbers.h"

namespace korvel {

std::vector<PopupMenuEntry> buildPopupMenuEntries(const std::vector<ControlPtr>& items) {
    std::vector<PopupMenuEntry> entries;
    for (const ControlPtr& c : items) {
        if (!c || c->type() != "PopupMenuItem" || !c->visible()) continue;
        PopupMenuEntry e;
        e.control = c;
        e.divider = c->property("content").isNil() && c->property("icon").isNil();
        e.checked = c->getOptionalBool("checked");
        // A divider stays 16 high even when its item sets "height".
        e.height = e.divider ? 16 : parseDouble(c->property("height"), 48);
        e.padding = getEdgeInsets(*c, "padding");
        e.disabled = c->getBool("disabled") || c->disabled();
        entries.push_back(std::move(e));
    }
    return entries;
}

void sendPopupMenuEntryClick(const PopupMenuEntry& entry) {
    // Dividers and disabled entries send nothing, so a caller may pass either.
    if (!entry.selectable()) return;
    if (entry.checked)
        entry.control->triggerEvent("click", !*entry.checked);
    else
        entry.control->triggerEvent("click");
}

}  // namespace korvel
