// Applying a patch to a control: the tree index, node resolution and the four operations.
#include "session/patch.h"

#include <unordered_map>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "session/control.h"

namespace korvel {

// A container found for a node: the properties of a control, a map or a list (or nothing), and the
// control that owns it.
struct PatchTarget {
    // At most one of map and list is set. Both stay null when the path ends at nothing or at a
    // plain value, and the operation then throws.
    Map* map = nullptr;
    List* list = nullptr;
    ControlPtr owner;
};

// Works through one patch: the tree index is built once, then the operations run in order against
// the live tree. Each operation resolves its nodes anew, so it sees what earlier ones changed;
// when one throws, the earlier ones stay applied. With the index [0, {"controls": [1, {0: [2]}]}],
// node 1 is the root's "controls" value and node 2 is its item 0; if node 1 is a list, operation
// [0, 1, 0, v] replaces that item with v.
class PatchApplier {
public:
    PatchApplier(Control& root, const std::weak_ptr<ControlSession>& session) : root_(root), session_(session) {}

    void apply(const Value& patch);

private:
    // The key points into the patch value itself, so the patch must outlive the applier.
    struct Node {
        std::int64_t number;
        std::int32_t parent;  // index into nodes_, -1 for the root
        const Value* key;     // key from the parent, null for the root
    };

    void buildIndex(const Value& node, std::int32_t parent, const Value* key);
    std::int32_t findNode(std::int64_t number) const;
    // Resolves the node's container. Identities of every value passed on the way go to `visited`.
    PatchTarget resolve(const Value& nodeNumber, const Value& operation, std::vector<const void*>* visited = nullptr);

    void replace(const Value& op);
    void add(const Value& op);
    void remove(const Value& op);
    void move(const Value& op);

    Control& root_;
    const std::weak_ptr<ControlSession>& session_;
    std::vector<Node> nodes_;
    std::unordered_map<std::int64_t, std::int32_t> lookup_;  // only for large indexes
    std::vector<const Value*> path_;
};

namespace {

// Up to this many nodes findNode() scans nodes_; above it, apply() must have filled lookup_ before
// the first operation. Both test this same limit, so change it only here.
constexpr std::size_t kLinearLookupLimit = 16;

[[noreturn]] void invalidOperation(const Value& op) { throw KorvelError("Invalid patch operation: " + op.toString()); }

// Turns an operation with too few elements into an error that quotes it, instead of a read past
// the end.
const Value& element(const Value& op, std::size_t i) {
    const List& l = *op.asList();
    if (i >= l.size()) invalidOperation(op);
    return l[i];
}

// A list position from a key; `allowEnd` permits size (insertion at the end).
std::size_t listPosition(const Value& key, const List& list, bool allowEnd, const Value& op) {
    if (!key.isInt())
        throw KorvelError("Invalid list index " + key.toString() + " in patch operation: " + op.toString());
    const std::int64_t i = key.asInt();
    // For a list of 3 items, keys 0 to 2 pass, and 3 passes only with allowEnd.
    const std::int64_t limit = std::int64_t(list.size()) + (allowEnd ? 1 : 0);
    if (i < 0 || i >= limit)
        throw KorvelError("Invalid list index " + key.toString() + " in patch operation: " + op.toString());
    return std::size_t(i);
}

// Equal non-null results mean the same shared container or control, not merely equal content.
// Plain values give null, since nothing can be placed inside them.
const void* identity(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Map: return v.asMap().get();
        case Value::Kind::List: return v.asList().get();
        case Value::Kind::Control: return v.asControlNode().get();
        default: return nullptr;
    }
}

}  // namespace

void PatchApplier::buildIndex(const Value& node, std::int32_t parent, const Value* key) {
    if (!node.isList() || node.asList()->empty() || !node.asList()->front().isInt())
        throw KorvelError("Invalid tree index node: " + node.toString());
    const List& l = *node.asList();
    // Kept as an index rather than a reference, because the recursion below grows nodes_ and may
    // relocate its elements.
    const auto self = std::int32_t(nodes_.size());
    nodes_.push_back({l[0].asInt(), parent, key});
    if (l.size() > 1 && l[1].isMap())
        for (const auto& [childKey, child] : *l[1].asMap()) buildIndex(child, self, &childKey);
}

std::int32_t PatchApplier::findNode(std::int64_t number) const {
    if (nodes_.size() <= kLinearLookupLimit) {
        // A number given twice names its last node.
        for (auto i = std::int32_t(nodes_.size()) - 1; i >= 0; --i)
            if (nodes_[std::size_t(i)].number == number) return i;
        return -1;
    }
    auto it = lookup_.find(number);
    return it == lookup_.end() ? -1 : it->second;
}

PatchTarget PatchApplier::resolve(const Value& nodeNumber, const Value& op, std::vector<const void*>* visited) {
    if (!nodeNumber.isInt()) invalidOperation(op);
    const std::int32_t node = findNode(nodeNumber.asInt());
    if (node < 0)
        throw KorvelError("Patch node " + nodeNumber.toString() + " is not in the tree index: " + op.toString());
    // The climb from node to root collects the keys innermost first, so the loop below reads path_
    // backwards to walk down from the root.
    path_.clear();
    for (std::int32_t i = node; nodes_[std::size_t(i)].parent >= 0; i = nodes_[std::size_t(i)].parent)
        path_.push_back(nodes_[std::size_t(i)].key);

    PatchTarget target;
    Control* control = &root_;  // the value reached, when it is a control
    Value* value = nullptr;     // the value reached, otherwise (null: nothing)
    if (visited) visited->push_back(&root_);
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        const Value& key = **it;
        Value* next = nullptr;
        if (control) {
            next = control->properties_.find(key);
        } else if (value && value->isMap()) {
            next = value->asMap()->find(key);
        } else if (value && value->isList()) {
            List& l = *value->asList();
            if (key.isInt() && key.asInt() >= 0 && std::size_t(key.asInt()) < l.size())
                next = &l[std::size_t(key.asInt())];
        }
        // Entering a control makes it the owner in place of any outer one, so the operation later
        // notifies the nearest control around the container. Passing through maps and lists leaves
        // the owner as it was.
        if (next && next->isControl()) {
            control = next->asControl().get();
            target.owner = next->asControl();
            value = nullptr;
        } else {
            control = nullptr;
            value = next;
        }
        if (visited && next) visited->push_back(identity(*next));
        // A missing key or an index outside the list ends the walk with neither map nor list set;
        // the calling operation reports it.
        if (!control && !value) break;
    }
    // No other control lies on the path, so the root owns the container. This needs the root to be
    // held by a shared_ptr.
    if (!target.owner) target.owner = root_.shared_from_this();
    if (control) {
        target.map = &control->properties_;
    } else if (value && value->isMap()) {
        target.map = value->asMap().get();
    } else if (value && value->isList()) {
        target.list = value->asList().get();
    }
    return target;
}

void PatchApplier::apply(const Value& patch) {
    debugPrint([&] {
        return "Control(" + std::to_string(root_.id_) + ").applyPatch: " + patch.toString() + ", shouldNotify = true";
    });
    if (!patch.isList() || patch.asList()->size() < 2)
        throw KorvelError("Patch must be a list with at least 2 elements: tree_index, operation");
    const List& items = *patch.asList();
    buildIndex(items[0], -1, nullptr);
    if (nodes_.size() > kLinearLookupLimit) {
        lookup_.reserve(nodes_.size());
        // A repeated number overwrites its earlier entry, which gives the same last node as the
        // backward scan in findNode().
        for (std::size_t i = 0; i < nodes_.size(); ++i) lookup_[nodes_[i].number] = std::int32_t(i);
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Value& op = items[i];
        if (!op.isList() || op.asList()->empty() || !op.asList()->front().isInt()) invalidOperation(op);
        const std::int64_t code = op.asList()->front().asInt();
        switch (operationTypeFromCode(code)) {
            case OperationType::replace: replace(op); break;
            case OperationType::add: add(op); break;
            case OperationType::remove: remove(op); break;
            case OperationType::move: move(op); break;
            case OperationType::unknown: throw KorvelError("Unknown patch operation: " + std::to_string(code));
        }
    }
}

// Elements are [0, node, key, value]. On a map this does the same as add(); on a list the position
// must already exist.
void PatchApplier::replace(const Value& op) {
    const Value& key = element(op, 2);
    const Value& value = element(op, 3);
    PatchTarget t = resolve(element(op, 1), op);
    if (t.map) {
        t.map->set(key, Control::transform(value, *t.owner, session_));
    } else if (t.list) {
        const std::size_t pos = listPosition(key, *t.list, false, op);
        (*t.list)[pos] = Control::transform(value, *t.owner, session_);
    } else {
        throw KorvelError("Replace operation can be applied to lists or maps: " + op.toString());
    }
    t.owner->notify();
    // List keys have passed listPosition() as integers by now, so a string key here means a map
    // entry.
    if (key.isString()) t.owner->notifyParentIfPropertyChanged(key.asString());
}

void PatchApplier::add(const Value& op) {
    const Value& key = element(op, 2);
    const Value& value = element(op, 3);
    PatchTarget t = resolve(element(op, 1), op);
    if (t.map) {
        t.map->set(key, Control::transform(value, *t.owner, session_));
    } else if (t.list) {
        // The position is checked before the value is transformed, so a bad index throws before
        // any new content is built. Adding at 3 in a list of 3 appends.
        const std::size_t pos = listPosition(key, *t.list, true, op);
        Value transformed = Control::transform(value, *t.owner, session_);
        t.list->insert(t.list->begin() + std::ptrdiff_t(pos), std::move(transformed));
    } else {
        throw KorvelError("Add operation can be applied to lists or maps: " + op.toString());
    }
    t.owner->notify();
    if (t.map && key.isString()) t.owner->notifyParentIfPropertyChanged(key.asString());
}

void PatchApplier::remove(const Value& op) {
    const Value& key = element(op, 2);
    PatchTarget t = resolve(element(op, 1), op);
    if (t.list) {
        const std::size_t pos = listPosition(key, *t.list, false, op);
        // Taken out first so that its destructor, which may release a whole subtree, runs after
        // the erase has finished and not in the middle of it.
        Value removed = std::move((*t.list)[pos]);
        t.list->erase(t.list->begin() + std::ptrdiff_t(pos));
    } else if (t.map) {
        Value removed = t.map->remove(key);
    } else {
        throw KorvelError("Remove operation can be applied to lists or maps: " + op.toString());
    }
    t.owner->notify();
    if (t.map && key.isString()) t.owner->notifyParentIfPropertyChanged(key.asString());
}

// Elements are [3, from node, from key, to node, to key]. Both nodes are resolved before anything
// is taken out, so both paths refer to the tree as it stood before the move. The value itself is
// moved as it is, without Control::transform().
void PatchApplier::move(const Value& op) {
    const Value& fromKey = element(op, 2);
    const Value& toKey = element(op, 4);
    PatchTarget from = resolve(element(op, 1), op);
    std::vector<const void*> toPath;
    PatchTarget to = resolve(element(op, 3), op, &toPath);
    // toPath holds the identities met on the way to the destination. Finding the moved value among
    // them means the destination lies within it: the move would cut that branch off from the tree
    // and leave it holding itself in a reference cycle.
    auto checkNotInside = [&](const Value& moved) {
        const void* id = identity(moved);
        if (!id) return;
        for (const void* p : toPath)
            if (p == id) throw KorvelError("Move operation cannot put a value inside itself: " + op.toString());
    };
    if (from.list && to.list) {
        const std::size_t src = listPosition(fromKey, *from.list, false, op);
        const List& dstAfter = *to.list;
        // The target position counts after the removal. Within [a, b, c], moving 0 to 2 gives a
        // limit of 2, leaves [b, c], then inserts at 2 for [b, c, a]. The source position is
        // checked first, so the list has at least one item and the subtraction cannot wrap.
        const std::size_t dstSize = dstAfter.size() - (from.list == to.list ? 1 : 0);
        if (!toKey.isInt() || toKey.asInt() < 0 || std::size_t(toKey.asInt()) > dstSize)
            throw KorvelError("Invalid list index " + toKey.toString() + " in patch operation: " + op.toString());
        checkNotInside((*from.list)[src]);
        Value moved = std::move((*from.list)[src]);
        from.list->erase(from.list->begin() + std::ptrdiff_t(src));
        to.list->insert(to.list->begin() + toKey.asInt(), std::move(moved));
    } else if (from.map && to.map) {
        if (const Value* v = from.map->find(fromKey)) checkNotInside(*v);
        Value moved = from.map->remove(fromKey);
        to.map->set(toKey, std::move(moved));
    } else {
        throw KorvelError("Move operation can only be applied to lists or maps: " + op.toString());
    }
    // A hidden control may have moved: the new owner takes over the old one's mark.
    if (from.owner->hiddenChildren_) Control::noteHiddenChildOf(to.owner.get());
    // When one control owns both ends, it gets a single notification.
    if (from.owner->id_ != to.owner->id_) from.owner->notify();
    to.owner->notify();
}

void Control::applyPatch(const Value& patch, const std::weak_ptr<ControlSession>& session) {
    // Listeners called during the patch may drop the last outside reference to this control, while
    // the applier holds it only by plain reference. This keeps it alive until the last operation
    // ends.
    auto keepAlive = weak_from_this().lock();
    PatchApplier(*this, session).apply(patch);
}

}  // namespace korvel
