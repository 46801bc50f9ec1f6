// Controls that are read only through their parent (text spans, badges) pass their change notifications
// on to the parent, so that the parent's renderer rebuilds.
#pragma once

#include "protocol/value.h"

namespace korvel {

// Makes every later notify() of control also notify its parent. Idempotent: the relay is attached once
// per control and goes away with it.
void notifyParentOnChange(const ControlPtr& control);

}  // namespace korvel
