// The error of a control that cannot be shown: its message (and details) become the control's error box.
// Renderers and the common wrappers throw it (or a plain KorvelError, which has no details) from update();
// ControlWidget catches it at its boundary, so the rest of the page keeps working.
#pragma once

#include <string>

#include "protocol/korvel_error.h"

namespace korvel {

class ControlError : public KorvelError {
public:
    ControlError(const std::string& message, std::string details)
        : KorvelError(message), details_(std::move(details)) {}
    const std::string& details() const { return details_; }

private:
    std::string details_;
};

}  // namespace korvel
