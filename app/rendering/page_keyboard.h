// The page's "keyboard_event": the key's label as the user sees it on the key ("A", "Enter", "Arrow Left",
// "F1", "/") with the states of shift, control, alt and meta. Key repeats, key releases and the modifier
// keys alone give no event.
#pragma once

#include <QString>
#include <optional>

#include "protocol/value.h"

class QKeyEvent;

namespace korvel {

// The label of a Qt key (with the event's text for keys Qt has no name for); empty when unknown.
QString keyLabel(int key, const QString& text = {});
bool isModifierKey(int key);
// {"key", "shift", "ctrl", "alt", "meta"} for a key press worth reporting, else none.
std::optional<Map> keyboardEventFor(const QKeyEvent& event);

}  // namespace korvel
