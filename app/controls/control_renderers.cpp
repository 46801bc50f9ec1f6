#include "controls/control_renderers.h"

#include "controls/text/text_control.h"

namespace korvel {

void registerControlRenderers() {
    // One line per control family.
    TextControl::registerRenderer();
}

}  // namespace korvel
