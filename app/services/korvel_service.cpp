#include "services/korvel_service.h"

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"

namespace korvel {

// The listener holds this object's address, so it has to leave the control even when dispose was
// never called.
KorvelService::~KorvelService() {
    if (methodListener_ && control_) control_->removeInvokeMethodListener(methodListener_);
}

void KorvelService::init() {
    debugPrint([&] {
        std::string line = std::string(serviceName()) + "(" + std::to_string(control_->id()) + ").init";
        if (logsDetails()) line += ": " + Value(control_->toMap()).toString();
        return line;
    });
    startAnsweringMethods();
}

void KorvelService::update() {
    debugPrint([&] {
        std::string line = std::string(serviceName()) + "(" + std::to_string(control_->id()) + ").update";
        if (logsDetails()) line += ": " + Value(control_->toMap()).toString();
        return line;
    });
}

void KorvelService::dispose() {
    debugPrint([&] { return std::string(serviceName()) + "(" + std::to_string(control_->id()) + ").dispose()"; });
    stopAnsweringMethods();
}

void KorvelService::setControl(ControlPtr control) {
    if (!control || control == control_) return;
    // A listener id belongs to the control that issued it, so the old one is removed before
    // control_ changes. A service that was not answering stays silent on the new control.
    const bool answering = answeringMethods();
    stopAnsweringMethods();
    control_ = std::move(control);
    if (answering) startAnsweringMethods();
}

void KorvelService::startAnsweringMethods() {
    if (methodListener_) return;
    methodListener_ =
        control_->addInvokeMethodListener([this](const std::string& name, const Value& args, MethodReply reply) {
            debugPrint([&] {
                return std::string(serviceName()) + "." + name + "(" + (logsDetails() ? args.toString() : "") + ")";
            });
            // Subclasses may throw on bad arguments; the exception ends here as a failed reply
            // instead of passing into the control that delivered the call.
            try {
                onMethod(name, args, reply);
            } catch (const std::exception& e) {
                fail(reply, e.what());
            }
        });
}

void KorvelService::stopAnsweringMethods() {
    if (!methodListener_) return;
    control_->removeInvokeMethodListener(methodListener_);
    methodListener_ = 0;
}

void KorvelService::onMethod(const std::string& name, const Value&, MethodReply reply) {
    fail(reply, unknownMethodText() + name);
}

std::string KorvelService::unknownMethodText() const {
    std::string name = serviceName();
    static constexpr std::string_view suffix = "Service";
    // "ShareService" loses its last seven characters and gives "Unknown Share method: ";
    // "StoragePaths" lacks the ending and stays whole.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return "Unknown " + name + " method: ";
}

void KorvelService::fail(const MethodReply& reply, const std::string& message) {
    reply.reject("Exception: " + message);
}

std::string requiredString(const Value& args, std::string_view key) {
    const Value& v = args.isMap() ? args[key] : Value::nil();
    if (v.isNil()) throw KorvelError(std::string(key) + " is required");
    if (!v.isString()) throw KorvelError(std::string(key) + " must be a text");
    return std::string(v.asString());
}

std::optional<std::string> optionalString(const Value& args, std::string_view key) {
    const Value& v = args.isMap() ? args[key] : Value::nil();
    if (v.isNil()) return std::nullopt;
    if (v.isString()) return std::string(v.asString());
    return v.toString();
}

}  // namespace korvel
