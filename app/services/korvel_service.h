// The base of every service: a control without a visual form whose methods the Python program calls by
// name and whose events it receives. A service answers through a method listener on its control and
// follows the control object when a patch replaces it under the same id.
#pragma once

#include <memory>
#include <string>

#include "session/control.h"

namespace korvel {

class KorvelService {
public:
    explicit KorvelService(ControlPtr control) : control_(std::move(control)) {}
    virtual ~KorvelService();
    KorvelService(const KorvelService&) = delete;
    KorvelService& operator=(const KorvelService&) = delete;

    // The class name used in the log lines ("ClipboardService", "StoragePaths", ...).
    virtual const char* serviceName() const = 0;

    // Called once right after creation, on every change notification of the control, and once at the end.
    // The base versions log; init also starts answering methods and dispose stops.
    virtual void init();
    virtual void update();
    virtual void dispose();

    const ControlPtr& control() const { return control_; }
    // The control object was replaced under the same id: the method listener moves to the new one.
    void setControl(ControlPtr control);

protected:
    // Answers one method call. The default fails with unknownMethodText() followed by the name. Throwing
    // KorvelError (or any std::exception) fails the call with "Exception: " and the error's text.
    virtual void onMethod(const std::string& name, const Value& args, MethodReply reply);
    // The start of the unknown-method error ("Unknown Clipboard method: ").
    virtual std::string unknownMethodText() const;
    // Whether init and update print the control's properties and each call prints its arguments.
    virtual bool logsDetails() const { return true; }

    void startAnsweringMethods();
    void stopAnsweringMethods();
    bool answeringMethods() const { return methodListener_ != 0; }

    // Fails the call with the service error form: "Exception: " followed by the message.
    static void fail(const MethodReply& reply, const std::string& message);

private:
    ControlPtr control_;
    ListenerId methodListener_ = 0;
};

// A required text argument: throws "<key> is required" when it is absent, "<key> must be a text" when it
// is of another kind.
std::string requiredString(const Value& args, std::string_view key);
// An optional text argument: none when absent or nil; any other kind gives its text form.
std::optional<std::string> optionalString(const Value& args, std::string_view key);

}  // namespace korvel
