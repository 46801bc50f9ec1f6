/*
 * Turns the maps that describe controls into a tree of live nodes, each found by its id through
 * the session, and lets the rest of the program read, watch and report on them. fromMap() and
 * transform() call each other to build the tree; afterwards values are read by typed lookups that
 * throw on a wrong kind, or by child() and children(), which skip what does not fit. Components
 * are wrappers: walks up and down the tree pass through them, and their notifications go to the
 * parent. Parents and the session are held weakly, so either may be gone when a method runs.
 */
#include "session/control.h"

#include <climits>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "session/control_private.h"
#include "session/weak_value_map.h"

namespace korvel {

namespace {

// The shifted seed makes the order count: combining a then b generally gives another result than b
// then a.
std::size_t hashCombine(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The property value as typed lookup sees it: a component stands for its "_b".
const Value& lookupValue(const Control& c, std::string_view name) {
    const Value& v = c.property(name);
    if (v.isControl()) {
        const auto& node = v.asControl();
        // Unwraps one level only and returns a reference into the component's properties, not a
        // copy. unwrapComponent() is the one that follows nested components to the end.
        if (node->isComponent()) return node->property("_b");
    }
    return v;
}

// Builds messages such as "Text(7).size: expected double, got ...". As it does not return, the
// lookups can read the value right after calling it.
[[noreturn]] void wrongKind(const Control& c, std::string_view name, const Value& v, const char* wanted) {
    throw KorvelError(c.type() + "(" + std::to_string(c.id()) + ")." + std::string(name) + ": expected " + wanted +
                      ", got " + v.kindName() + " " + v.toString());
}

std::string descriptionText(const Map& d) { return Value(d).toString(); }

}  // namespace

// ---- Construction ----

Control::Control(Private, std::int64_t id, std::string type, std::weak_ptr<ControlSession> session,
                 std::weak_ptr<Control> parent)
    : id_(id), type_(std::move(type)), parent_(std::move(parent)), session_(std::move(session)) {}

Control::~Control() {
    // The hook is weak because the index may be destroyed before the last control is.
    if (auto index = indexHook_.lock()) index->finalize(id_);
}

std::shared_ptr<Control> Control::fromMap(const Value& description, std::weak_ptr<ControlSession> session,
                                          std::weak_ptr<Control> parent) {
    if (!description.isMap()) throw KorvelError("Missing _c field in data: " + description.toString());
    return fromMap(*description.asMap(), std::move(session), std::move(parent));
}

std::shared_ptr<Control> Control::fromMap(const Map& d, std::weak_ptr<ControlSession> session,
                                          std::weak_ptr<Control> parent) {
    // Type and id are checked before the control is created, so a description that fails here
    // leaves nothing in the index.
    const Value* type = d.find("_c");
    if (!type) throw KorvelError("Missing _c field in data: " + descriptionText(d));
    if (!type->isString()) throw KorvelError("Invalid _c field in data: " + descriptionText(d));
    const Value* id = d.find("_i");
    if (!id) throw KorvelError("Missing _i field in data: " + descriptionText(d));
    if (!id->isInt()) throw KorvelError("Invalid _i field in data: " + descriptionText(d));

    // The control must be owned by a shared_ptr before its properties are built, because
    // transform() hands weak_from_this() to nested controls as their parent.
    auto control =
        std::make_shared<Control>(Private{}, id->asInt(), std::string(type->asString()), session, std::move(parent));
    // Indexed before the properties are built, so that a nested control with the same id wins.
    if (auto s = session.lock()) s->idIndex().set(control->id_, control);
    // "_c" and "_i" become fields and not properties, so a description with 5 entries needs room
    // for 3.
    control->properties_.reserve(d.size() >= 2 ? d.size() - 2 : d.size());
    for (const auto& [key, value] : d) {
        if (key.isString() && (key.asString() == "_c" || key.asString() == "_i")) continue;
        control->properties_.append(key, transform(value, *control, session));
    }
    control->notifyParent_ = control->type_ == kComponentType;
    // Has to wait for the loop above, since it reads the finished "visible" property.
    control->noteVisibility();
    return control;
}

Value Control::transform(const Value& value, Control& owner, const std::weak_ptr<ControlSession>& session) {
    switch (value.kind()) {
        case Value::Kind::Map: {
            const Map& m = *value.asMap();
            // The parent is the owning control even when the map sits deep inside plain lists and
            // maps: for {"a": [{"_c": ...}]} it is the control that has "a". Containers are
            // rebuilt, and the input is left unchanged.
            if (m.contains("_c")) return Value(fromMap(m, session, owner.weak_from_this()));
            Map out;
            out.reserve(m.size());
            for (const auto& [k, v] : m) out.append(k, transform(v, owner, session));
            return Value(std::move(out));
        }
        case Value::Kind::List: {
            const List& l = *value.asList();
            List out;
            out.reserve(l.size());
            for (const auto& v : l) out.push_back(transform(v, owner, session));
            return Value(std::move(out));
        }
        default: return value;
    }
}

Control::Extras& Control::extras() {
    // Created on first use, so a control that nobody listens to does not carry the listener lists.
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

// ---- Typed lookup ----

template <>
std::optional<Value> Control::get<Value>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    return v;
}

template <>
std::optional<std::string> Control::get<std::string>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (v.isString()) return std::string(v.asString());
    // Text is the one typed lookup that converts other kinds and does not refuse them, so the
    // number 5 reads as "5".
    return v.toString();
}

template <>
std::optional<std::int64_t> Control::get<std::int64_t>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (!v.isInt()) wrongKind(*this, name, v, "int");
    return v.asInt();
}

template <>
std::optional<int> Control::get<int>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    // The range is tested before narrowing: 3000000000 is a valid std::int64_t but throws here,
    // where the cast would change its value.
    if (!v.isInt() || v.asInt() < INT_MIN || v.asInt() > INT_MAX) wrongKind(*this, name, v, "int");
    return int(v.asInt());
}

template <>
std::optional<double> Control::get<double>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    // Whole numbers are accepted too, so 3 reads as 3.0; the int lookups do not take a double in
    // return.
    if (!v.isNumber()) wrongKind(*this, name, v, "double");
    return v.toDouble();
}

template <>
std::optional<bool> Control::get<bool>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (!v.isBool()) wrongKind(*this, name, v, "bool");
    return v.asBool();
}

template <>
std::optional<ListPtr> Control::get<ListPtr>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (!v.isList()) wrongKind(*this, name, v, "List");
    return v.asList();
}

template <>
std::optional<MapPtr> Control::get<MapPtr>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (!v.isMap()) wrongKind(*this, name, v, "Map");
    return v.asMap();
}

template <>
std::optional<ControlPtr> Control::get<ControlPtr>(std::string_view name) const {
    const Value& v = lookupValue(*this, name);
    if (v.isNil()) return std::nullopt;
    if (!v.isControl()) wrongKind(*this, name, v, "Control");
    return v.asControl();
}

// ---- Structure ----

ControlPtr Control::unwrapComponent(ControlPtr control) {
    while (control && control->isComponent()) {
        const Value& body = control->property("_b");
        // A component whose body is unset or not a control ends the loop with null, which callers
        // treat as no child.
        control = body.isControl() ? body.asControl() : nullptr;
    }
    return control;
}

// Answers null where get<ControlPtr>() would throw, for a value of another kind, and also for a
// hidden child when visibleOnly is set.
ControlPtr Control::child(std::string_view name, bool visibleOnly) const {
    const Value& v = property(name);
    if (!v.isControl()) return nullptr;
    ControlPtr c = unwrapComponent(v.asControl());
    if (!c || (visibleOnly && !c->visible())) return nullptr;
    return c;
}

std::vector<ControlPtr> Control::children(std::string_view name) const {
    std::vector<ControlPtr> out;
    auto take = [&out](const Value& v) {
        if (!v.isControl()) return;
        ControlPtr c = unwrapComponent(v.asControl());
        if (c && c->visible()) out.push_back(std::move(c));
    };
    const Value& v = property(name);
    if (v.isList()) {
        out.reserve(v.asList()->size());
        // Hidden children and values that are not controls are left out, so a position in the
        // result need not match the one in the property.
        for (const auto& e : *v.asList()) take(e);
    } else {
        take(v);
    }
    return out;
}

ControlPtr Control::parent() const {
    ControlPtr p = parent_.lock();
    while (p && p->isComponent()) p = p->parent_.lock();
    return p;
}

bool Control::visible() const { return getBool("visible", true); }

void Control::noteVisibility() {
    const Value& v = properties_.get("visible");
    // Anything but unset or true counts as hidden, a wrong kind included. The parent's mark is
    // only set here and not cleared when the control is shown again.
    if (v.isNil() || (v.isBool() && v.asBool())) return;
    // The temporary from lock() lives until the call returns, which keeps the raw pointer valid.
    noteHiddenChildOf(parent_.lock().get());
}

void Control::noteHiddenChildOf(Control* parent) {
    // A parent may still be under construction: its type says whether it is a component.
    for (ControlPtr p = parent ? parent->shared_from_this() : nullptr; p; p = p->parent_.lock()) {
        // Marked before the type test, so the components on the way and the first real control
        // above them get the mark: a hidden child of a component in a Column marks both.
        p->hiddenChildren_ = true;
        if (p->type_ != kComponentType) break;
    }
}

bool Control::disabled() const {
    if (getBool("disabled", false)) return true;
    // A disabled ancestor wins over the control's own disabled=false. parent() skips components,
    // so their "disabled" is not consulted.
    for (ControlPtr p = parent(); p; p = p->parent())
        if (p->getBool("disabled", false)) return true;
    return false;
}

std::optional<bool> Control::adaptive() const {
    // Here the nearest value wins, unlike in disabled(): adaptive=false on the control itself ends
    // the search even under a parent with true.
    if (auto a = getOptionalBool("adaptive")) return a;
    for (ControlPtr p = parent(); p; p = p->parent())
        if (auto a = p->getOptionalBool("adaptive")) return a;
    return std::nullopt;
}

std::shared_ptr<ControlSession> Control::backend() const {
    auto s = session_.lock();
    if (!s) throw KorvelError("The session of " + type_ + "(" + std::to_string(id_) + ") is gone.");
    return s;
}

Map Control::toMap() const {
    Map out;
    out.reserve(properties_.size());
    for (const auto& [key, v] : properties_) {
        // Unset properties are left out. Type and id are missing from the result too, as fromMap()
        // keeps them out of the properties.
        if (v.isNil()) continue;
        if (v.isControl()) {
            out.append(key, Value(v.asControl()->toMap()));
        } else if (v.isList() && !v.asList()->empty() && v.asList()->front().isControl()) {
            // The first element decides whether the list is converted; elements that are not
            // controls are then copied as they are.
            List items;
            items.reserve(v.asList()->size());
            for (const auto& e : *v.asList()) items.push_back(e.isControl() ? Value(e.asControl()->toMap()) : e);
            out.append(key, Value(std::move(items)));
        } else {
            out.append(key, v);
        }
    }
    return out;
}

// ---- Equality, hash, text ----

bool Control::deepEquals(const ControlNode& other) const {
    if (&other == this) return true;
    const auto* o = dynamic_cast<const Control*>(&other);
    // The cheap comparisons come first, so two controls with different ids do not compare their
    // whole subtrees.
    return o && o->id_ == id_ && o->type_ == type_ && o->properties_ == properties_;
}

std::size_t Control::deepHash() const {
    std::size_t h = hashCombine(std::hash<std::int64_t>{}(id_), std::hash<std::string>{}(type_));
    for (const auto& [k, v] : properties_) h = hashCombine(hashCombine(h, k.hash()), v.hash());
    return h;
}

std::string Control::toText() const { return Value(toMap()).toString(); }

// ---- Notification ----

void Control::notify() {
    debugPrint([this] { return "Notify " + type_ + "(" + std::to_string(id_) + ")"; });
    // A component does not call listeners of its own; the nearest ancestor that is not a component
    // calls its listeners instead.
    if (notifyParent_) {
        if (auto p = parent_.lock()) p->notify();
        return;
    }
    if (!extras_ || extras_->listeners.empty()) return;
    // A listener may drop the last other reference to this control, and the loop still needs
    // extras_ afterwards.
    auto keepAlive = weak_from_this().lock();
    Extras& x = *extras_;
    // A depth and not a flag, because a listener may call notify() again; only the outermost call
    // may change the list.
    ++x.notifyDepth;
    // Listeners added meanwhile wait in `added`; removed ones are tombstoned, so the vector is stable.
    const std::size_t n = x.listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
        // If A in [A, B] removes B and adds C, B's id is 0 and it is skipped, C waits in added,
        // and settle() leaves [A, C] for the next call.
        if (x.listeners[i].id == 0) continue;
        try {
            x.listeners[i].fn();
        } catch (const std::exception& e) {
            debugPrint([&] { return "Listener of " + type_ + "(" + std::to_string(id_) + ") failed: " + e.what(); });
        }
    }
    if (--x.notifyDepth == 0) x.settle();
}

void Control::Extras::settle() {
    if (hasTombstones) {
        std::erase_if(listeners, [](const Listener& l) { return l.id == 0; });
        hasTombstones = false;
    }
    if (!added.empty()) {
        for (auto& l : added) listeners.push_back(std::move(l));
        added.clear();
    }
}

// Only "visible" concerns the parent, because children() filters by it. The hidden mark is set
// first, so the parent's listeners already see it.
void Control::notifyParentIfPropertyChanged(std::string_view name) {
    if (name != "visible") return;
    noteVisibility();
    debugPrint([&] {
        return "notifyParentIfPropertyChanged: " + type_ + "(" + std::to_string(id_) + ")." + std::string(name);
    });
    if (auto p = parent_.lock()) p->notify();
}

ListenerId Control::addListener(std::function<void()> listener) {
    Extras& x = extras();
    const ListenerId id = x.nextId++;
    (x.notifyDepth > 0 ? x.added : x.listeners).push_back({id, std::move(listener)});
    return id;
}

void Control::removeListener(ListenerId id) {
    // Id 0 marks a removed entry, so it must not be looked up: it could match a tombstone.
    if (!extras_ || id == 0) return;
    Extras& x = *extras_;
    // A listener still waiting in added cannot be running, so it can be erased at once even during
    // a notification.
    for (auto it = x.added.begin(); it != x.added.end(); ++it) {
        if (it->id == id) {
            x.added.erase(it);
            return;
        }
    }
    for (auto it = x.listeners.begin(); it != x.listeners.end(); ++it) {
        if (it->id != id) continue;
        if (x.notifyDepth > 0) {
            it->id = 0;  // the function may be running right now: drop it after notification
            x.hasTombstones = true;
        } else {
            x.listeners.erase(it);
        }
        return;
    }
}

std::size_t Control::listenerCount() const {
    if (!extras_) return 0;
    std::size_t n = extras_->added.size();
    // Removed listeners that wait for settle() are not counted; those in added already are.
    for (const auto& l : extras_->listeners) n += l.id != 0;
    return n;
}

// ---- Towards the Python program ----

void Control::triggerEvent(const std::string& name, const Value& data) {
    // Without a session the event is dropped silently, where backend() would throw.
    if (auto s = session_.lock()) s->triggerControlEvent(*this, name, data);
}

void Control::triggerEventWithoutSubscribers(const std::string& name, const Value& data) {
    if (auto s = session_.lock()) s->triggerControlEventById(id_, name, data);
}

void Control::updateProperties(const Map& properties, bool python, bool notify) {
    // The edit goes to the session by id and does not touch properties_ here, so once the session
    // is gone it has no effect.
    if (auto s = session_.lock()) s->updateControl(id_, properties, python, notify);
}

}  // namespace korvel
