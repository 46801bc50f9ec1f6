// Owns one service for one service control: made by the session's extensions (the core table last),
// initialised at once, updated on every change of the control, disposed when the binding ends.
#pragma once

#include <memory>

#include "services/korvel_service.h"

namespace korvel {

class ServiceBinding {
public:
    // Throws KorvelError "Unknown service: <type>" when no extension and no table entry knows the type.
    explicit ServiceBinding(ControlPtr control);
    ~ServiceBinding();
    ServiceBinding(const ServiceBinding&) = delete;
    ServiceBinding& operator=(const ServiceBinding&) = delete;

    const ControlPtr& control() const { return control_; }
    KorvelService& service() const { return *service_; }
    // A patch replaced the control object under the same id: listen to the new one and move the service.
    void rebind(ControlPtr control);
    // Stops listening and disposes the service; the destructor does it when not done yet.
    void dispose();

private:
    ControlPtr control_;
    std::shared_ptr<KorvelService> service_;
    ListenerId listener_ = 0;
    bool disposed_ = false;
};

}  // namespace korvel
