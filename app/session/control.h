// A node of the control tree: id, type and properties received from the Python program, with typed
// property lookup, structure (parent, children, components), inherited state, change notification,
// patches, and the plumbing for events, property updates and method calls.
//
// Controls are owned through std::shared_ptr (a control owns the controls held in its properties); the
// parent and the session are weak links. A Control is deliberately not a QObject: a page can hold tens of
// thousands of them, so listener lists are plain vectors allocated on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/value.h"
#include "session/control_key.h"
#include "session/control_session.h"

namespace korvel {

class WeakValueMap;
struct WeakValueMapState;

// Outcome of a method call: a result value, or an error text.
struct InvokeResult {
    Value value;
    std::optional<std::string> error;
    bool timedOut = false;  // the error is the time-out waiting for a listener

    bool ok() const { return !error.has_value(); }
    static InvokeResult success(Value v) { return {std::move(v), std::nullopt, false}; }
    static InvokeResult failure(std::string e, bool timeout = false) { return {Value(), std::move(e), timeout}; }
};

// One-shot answer of a method listener. Copies share the same call; only the first answer counts.
// If every copy is dropped without an answer, the call fails with "Method <name> gave no result."
class MethodReply {
public:
    MethodReply() = default;
    explicit MethodReply(std::function<void(InvokeResult)> done, std::string method = {});

    void resolve(Value result) const;
    void reject(std::string error) const;
    bool answered() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A method listener: answers the call (method name, arguments) through the reply, now or later.
using InvokeMethodListener = std::function<void(const std::string& name, const Value& args, MethodReply reply)>;
using InvokeCompletion = std::function<void(InvokeResult)>;
// Handle of a registered listener, for removal. Never 0.
using ListenerId = std::uint64_t;

class Control final : public ControlNode, public std::enable_shared_from_this<Control> {
    struct Private;

public:
    // The type that marks a component: a user-defined composite rendered by its property "_b".
    static constexpr std::string_view kComponentType = "C";
    // Default time to wait for a method listener, in milliseconds.
    static constexpr int kDefaultInvokeTimeoutMs = 10000;

    // Builds a control (and the controls nested in its properties) from a description map with "_c"
    // and "_i". Every control created is stored in the session's id index. Throws KorvelError.
    static std::shared_ptr<Control> fromMap(const Value& description, std::weak_ptr<ControlSession> session,
                                            std::weak_ptr<Control> parent = {});
    static std::shared_ptr<Control> fromMap(const Map& description, std::weak_ptr<ControlSession> session,
                                            std::weak_ptr<Control> parent = {});

    // Use fromMap; public only for std::make_shared.
    Control(Private, std::int64_t id, std::string type, std::weak_ptr<ControlSession> session,
            std::weak_ptr<Control> parent);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::int64_t id() const { return id_; }
    const std::string& type() const { return type_; }
    bool isComponent() const { return notifyParent_; }
    const Map& properties() const { return properties_; }
    // Direct access for the session and tests; prefer update() and applyPatch(), which notify.
    Map& mutableProperties() { return properties_; }

    // ---- Property lookup ----

    // The raw property value (nil if absent); no component unwrapping.
    const Value& property(std::string_view name) const { return properties_.get(name); }
    bool has(std::string_view name) const { return !properties_.get(name).isNil(); }

    // Typed lookup. Absent or nil gives the default (or nullopt). A component value is replaced by its
    // "_b" property. An integer is accepted where a double is asked for; any value gives its text form
    // where text is asked for. Any other kind mismatch throws KorvelError.
    // T is one of: std::string, std::int64_t, int, double, bool, ListPtr, MapPtr, ControlPtr, Value.
    template <class T>
    std::optional<T> get(std::string_view name) const;
    template <class T>
    T get(std::string_view name, T defaultValue) const {
        auto v = get<T>(name);
        return v ? std::move(*v) : std::move(defaultValue);
    }
    std::string getString(std::string_view name, std::string defaultValue = {}) const;
    std::int64_t getInt(std::string_view name, std::int64_t defaultValue = 0) const;
    double getDouble(std::string_view name, double defaultValue = 0.0) const;
    bool getBool(std::string_view name, bool defaultValue = false) const;
    std::optional<std::string> getOptionalString(std::string_view name) const;
    std::optional<std::int64_t> getOptionalInt(std::string_view name) const;
    std::optional<double> getOptionalDouble(std::string_view name) const;
    std::optional<bool> getOptionalBool(std::string_view name) const;

    // ---- Structure ----

    // The property's control (components unwrapped), or null; with visibleOnly only if it is visible.
    ControlPtr child(std::string_view name, bool visibleOnly = true) const;
    // The property as a list of controls (a single control as one element, nil as none), components
    // unwrapped, invisible ones left out.
    std::vector<ControlPtr> children(std::string_view name) const;
    // While the control is a component, its "_b" control. Null if a component renders nothing.
    static ControlPtr unwrapComponent(ControlPtr control);
    // The nearest ancestor that is not a component (null at the top or if it is gone).
    ControlPtr parent() const;
    // The control whose property holds this one, component or not.
    ControlPtr directParent() const { return parent_.lock(); }
    bool visible() const;
    // False until a control whose parent is this one, directly or through components, has had "visible"
    // set to anything but true. Never goes back to false: a list whose owner says false has no hidden
    // items and need not look for them.
    bool mayHaveHiddenChildren() const { return hiddenChildren_; }
    // True if this control or any ancestor has "disabled" true.
    bool disabled() const;
    // The nearest "adaptive" setting of this control or its ancestors.
    std::optional<bool> adaptive() const;
    // The session; throws KorvelError if it is gone.
    std::shared_ptr<ControlSession> backend() const;
    const std::weak_ptr<ControlSession>& session() const { return session_; }
    // The widget key made from the "key" property (null if none). Throws KorvelError on an unknown type.
    std::shared_ptr<const ControlKey> key() const { return parseKey(property("key")); }

    // The properties without nil values, nested controls as their maps, without "_c" and "_i".
    Map toMap() const;

    // ---- Changes ----

    // Merges the properties into this control (nested maps and same-id controls merged in place).
    // Gives whether anything changed.
    bool update(const Map& properties, bool shouldNotify);
    // Applies a patch [tree index, operation...]. Throws KorvelError; operations before the failing one
    // stay applied. The session given is the one new controls are created for.
    void applyPatch(const Value& patch, const std::weak_ptr<ControlSession>& session);
    void applyPatch(const Value& patch) { applyPatch(patch, session_); }

    // ---- Notification ----

    // Calls the listeners (a component notifies its parent instead).
    void notify();
    // Notifies the parent if the property is one that a parent depends on ("visible").
    void notifyParentIfPropertyChanged(std::string_view name);
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    std::size_t listenerCount() const;

    // ---- Towards the Python program (through the session; nothing happens if it is gone) ----

    void triggerEvent(const std::string& name, const Value& data = Value());
    void triggerEventWithoutSubscribers(const std::string& name, const Value& data = Value());
    void updateProperties(const Map& properties, bool python = true, bool notify = false);

    // ---- Method calls from the Python program ----

    ListenerId addInvokeMethodListener(InvokeMethodListener listener);
    void removeInvokeMethodListener(ListenerId id);
    bool hasInvokeMethodListeners() const;
    // Calls the method listeners on the Qt event loop (waiting up to timeoutMs for the first listener to
    // be registered) and reports the outcome to done, exactly once. Never throws and never blocks.
    void invokeMethod(const std::string& name, const Value& args, int timeoutMs, InvokeCompletion done);

    // ---- ControlNode ----

    bool deepEquals(const ControlNode& other) const override;
    std::size_t deepHash() const override;
    std::string toText() const override;

private:
    friend class WeakValueMap;
    friend class PatchApplier;
    struct Private {};
    struct Extras;
    struct ListenerReady;

    Extras& extras();
    // Turns nested descriptions into controls owned by owner.
    static Value transform(const Value& value, Control& owner, const std::weak_ptr<ControlSession>& session);
    static void mergeMaps(Map& target, const Map& source, Control& owner, const std::string& prefix,
                          std::vector<std::string>& changed, std::vector<ControlPtr>& toNotify);
    // Marks the parents (up through components) when "visible" says this control is hidden.
    void noteVisibility();
    // Marks `parent`, and its parents while it is a component.
    static void noteHiddenChildOf(Control* parent);
    void callInvokeListeners(const std::string& name, const Value& args, InvokeCompletion done);

    std::int64_t id_;
    std::string type_;
    Map properties_;
    std::weak_ptr<Control> parent_;
    std::weak_ptr<ControlSession> session_;
    std::weak_ptr<WeakValueMapState> indexHook_;  // set while the id index holds this control
    std::unique_ptr<Extras> extras_;              // listeners, allocated on first use
    bool notifyParent_ = false;
    bool hiddenChildren_ = false;
};

template <>
std::optional<Value> Control::get<Value>(std::string_view name) const;
template <>
std::optional<std::string> Control::get<std::string>(std::string_view name) const;
template <>
std::optional<std::int64_t> Control::get<std::int64_t>(std::string_view name) const;
template <>
std::optional<int> Control::get<int>(std::string_view name) const;
template <>
std::optional<double> Control::get<double>(std::string_view name) const;
template <>
std::optional<bool> Control::get<bool>(std::string_view name) const;
template <>
std::optional<ListPtr> Control::get<ListPtr>(std::string_view name) const;
template <>
std::optional<MapPtr> Control::get<MapPtr>(std::string_view name) const;
template <>
std::optional<ControlPtr> Control::get<ControlPtr>(std::string_view name) const;

inline std::string Control::getString(std::string_view name, std::string defaultValue) const {
    return get<std::string>(name, std::move(defaultValue));
}
inline std::int64_t Control::getInt(std::string_view name, std::int64_t defaultValue) const {
    return get<std::int64_t>(name, defaultValue);
}
inline double Control::getDouble(std::string_view name, double defaultValue) const {
    return get<double>(name, defaultValue);
}
inline bool Control::getBool(std::string_view name, bool defaultValue) const { return get<bool>(name, defaultValue); }
inline std::optional<std::string> Control::getOptionalString(std::string_view name) const {
    return get<std::string>(name);
}
inline std::optional<std::int64_t> Control::getOptionalInt(std::string_view name) const {
    return get<std::int64_t>(name);
}
inline std::optional<double> Control::getOptionalDouble(std::string_view name) const { return get<double>(name); }
inline std::optional<bool> Control::getOptionalBool(std::string_view name) const { return get<bool>(name); }

}  // namespace korvel
