// The smaller set of common wrappers: opacity, tooltip, text direction and expansion only.
#pragma once

#include "rendering/layout_control.h"

namespace korvel {

class BaseControl : public LayoutControl {
public:
    explicit BaseControl(ControlWidget& host) : LayoutControl(host, Opacity | Tooltip | TextDirection | Expand) {}
};

}  // namespace korvel
