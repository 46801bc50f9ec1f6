/*
 * Ties one service to one control: the constructor creates and initialises it, and a change
 * listener then forwards each notification to update. rebind carries the same service over to a
 * replacement control, and dispose ends both the listening and the service, once.
 */
#include "services/service_binding.h"

#include "protocol/korvel_error.h"
#include "rendering/korvel_extension.h"
#include "rendering/page_backend.h"
#include "services/service_table.h"

namespace korvel {

namespace {

std::shared_ptr<KorvelService> makeService(const ControlPtr& control) {
    // Extensions are asked in order and the first service wins, so an extension can override a
    // type of the core table.
    if (KorvelBackend* backend = pageBackendOf(*control))
        for (const auto& extension : backendExtensions(*backend))
            if (auto service = extension ? extension->createService(control) : nullptr) return service;
    return createCoreService(control);
}

}  // namespace

ServiceBinding::ServiceBinding(ControlPtr control) : control_(std::move(control)) {
    service_ = makeService(control_);
    if (!service_) throw KorvelError("Unknown service: " + control_->type());
    service_->init();
    listener_ = control_->addListener([this] { service_->update(); });
}

ServiceBinding::~ServiceBinding() { dispose(); }

void ServiceBinding::rebind(ControlPtr control) {
    if (disposed_ || !control || control == control_) return;
    control_->removeListener(listener_);
    control_ = std::move(control);
    service_->setControl(control_);
    listener_ = control_->addListener([this] { service_->update(); });
    // The new control may carry different properties, and no change notification has announced
    // them to this service.
    service_->update();
}

void ServiceBinding::dispose() {
    if (disposed_) return;
    disposed_ = true;
    control_->removeListener(listener_);
    service_->dispose();
}

}  // namespace korvel
