// The entries of a pop-up menu, read from "PopupMenuItem" child controls (children of other types are
// left out). An entry with neither `content` nor `icon` is a divider line (16 high); an entry with
// `checked` set (true or false) is a check item. An entry's value is its control id as text. Shared by
// the pop-up menu button and the context menu.
#pragma once

#include <QMarginsF>
#include <optional>
#include <string>
#include <vector>

#include "session/control.h"

namespace korvel {

struct PopupMenuEntry {
    ControlPtr control;
    bool divider = false;
    std::optional<bool> checked;
    double height = 48;
    std::optional<QMarginsF> padding;
    bool disabled = false;

    // The value reported for a choice: the control id as text.
    std::string value() const { return std::to_string(control->id()); }
    // Whether choosing it does anything.
    bool selectable() const { return !divider && !disabled; }
};

std::vector<PopupMenuEntry> buildPopupMenuEntries(const std::vector<ControlPtr>& items);

// What choosing an enabled entry sends from the entry's own control: "click", without data for a plain
// entry and with the new state (the opposite of `checked`) for a check item. The entry's `checked` is
// not changed here.
void sendPopupMenuEntryClick(const PopupMenuEntry& entry);

}  // namespace korvel
