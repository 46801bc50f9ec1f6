// Hands the bootstrap the factory of the app widget at start-up; the control families register their
// renderers before the first app is made.
#include "controls/control_renderers.h"
#include "rendering/korvel_app.h"

namespace {

[[maybe_unused]] const bool kAppFactoryInstalled = [] {
    korvel::installKorvelAppFactory(korvel::registerControlRenderers);
    return true;
}();

}  // namespace
