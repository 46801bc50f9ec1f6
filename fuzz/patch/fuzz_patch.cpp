// Random patches on a random tree: nothing crashes or leaks, failures carry the known texts, and a patch
// leaves the tree exactly as its operations applied one at a time up to the failing one would.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "protocol/korvel_error.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/weak_value_map.h"

using namespace korvel;

namespace {

// Turns the fuzzer's bytes into a control description and a patch, then applies that patch to two
// equal trees: in one go to the first, one operation at a time to the second. Errors and final
// trees must match, and both id indexes must be empty once the trees are released. The session
// class ignores events and updates and supplies only the index. The make functions all draw from
// one FuzzedDataProvider, so the order of their calls decides what an input means, and changing it
// gives saved inputs another meaning.
class FuzzSession : public ControlSession {
public:
    // Has to happen here: when the base destructor runs, index is already destroyed and idIndex no
    // longer reaches this override.
    ~FuzzSession() override { detachControls(); }
    void triggerControlEvent(Control&, const std::string&, const Value&) override {}
    void triggerControlEventById(std::int64_t, const std::string&, const Value&) override {}
    void updateControl(std::int64_t, const Map&, bool, bool) override {}
    WeakValueMap& idIndex() override { return index; }
    WeakValueMap index;
};

// The draws from these arrays use literal bounds, 0 to 6 and 0 to 3. A new entry is picked only
// after those bounds are raised too.
const char* const kKeys[] = {"controls", "content", "data", "value", "visible", "_b", "items"};
const char* const kTypes[] = {"Column", "Text", "C", "Row"};

// Integer keys reach below zero and past the end on purpose, as generated lists start with at most
// three elements.
Value makeKey(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return Value(kKeys[in.ConsumeIntegralInRange<int>(0, 6)]);
    return Value(in.ConsumeIntegralInRange<int>(-1, 4));
}

// Declared early because makeControl and makeValue call each other.
Value makeValue(FuzzedDataProvider& in, int depth, std::int64_t& nextId);

// nextId holds the highest id given so far. It starts at 1, the root's id, so the first fresh
// control gets 2 and a repeat can even take the root's id. kKeys has neither "_c" nor "_i", so the
// random properties can't overwrite type or id.
Value makeControl(FuzzedDataProvider& in, int depth, std::int64_t& nextId) {
    Map m;
    m.append("_c", kTypes[in.ConsumeIntegralInRange<int>(0, 3)]);
    // Ids are mostly fresh, sometimes repeated.
    m.append("_i",
             in.ConsumeIntegralInRange<int>(0, 7) == 0 ? in.ConsumeIntegralInRange<std::int64_t>(1, nextId) : ++nextId);
    const int n = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < n; ++i) m.set(kKeys[in.ConsumeIntegralInRange<int>(0, 6)], makeValue(in, depth + 1, nextId));
    return Value(std::move(m));
}

Value makeValue(FuzzedDataProvider& in, int depth, std::int64_t& nextId) {
    // From depth 4 on only kinds 0 to 4, the scalars, can be drawn, which bounds the recursion.
    // When the input runs out, the provider returns the lower bound, so the rest becomes nulls.
    const int kind = in.ConsumeIntegralInRange<int>(0, depth >= 4 ? 4 : 7);
    switch (kind) {
        case 0: return Value();
        case 1: return Value(in.ConsumeBool());
        case 2: return Value(in.ConsumeIntegralInRange<std::int64_t>(-2, 5));
        case 3: return Value(double(in.ConsumeIntegralInRange<int>(-40, 40)) / 4);  // no NaN: it equals nothing
        case 4: return Value(in.ConsumeRandomLengthString(8));
        case 5: {
            List l;
            const int n = in.ConsumeIntegralInRange<int>(0, 3);
            for (int i = 0; i < n; ++i) l.push_back(makeValue(in, depth + 1, nextId));
            return Value(std::move(l));
        }
        case 6: {
            Map m;
            const int n = in.ConsumeIntegralInRange<int>(0, 3);
            for (int i = 0; i < n; ++i) m.set(makeKey(in), makeValue(in, depth + 1, nextId));
            return Value(std::move(m));
        }
        default: return makeControl(in, depth, nextId);
    }
}

// Builds [number] or [number, {key: child, ...}], numbering a parent before its children: the root
// is 0, its first child 1, that child's own child 2, the root's next child 3. On return nextNode
// is the count of numbers used.
Value makeIndexNode(FuzzedDataProvider& in, int depth, std::int64_t& nextNode) {
    List node{Value(nextNode++)};
    if (depth < 3 && in.ConsumeBool()) {
        Map children;
        const int n = in.ConsumeIntegralInRange<int>(0, 3);
        for (int i = 0; i < n; ++i) children.set(makeKey(in), makeIndexNode(in, depth + 1, nextNode));
        node.push_back(Value(std::move(children)));
    }
    return Value(std::move(node));
}

Value makePatch(FuzzedDataProvider& in, std::int64_t& nextId) {
    List patch;
    std::int64_t nodes = 0;
    patch.push_back(makeIndexNode(in, 0, nodes));
    const int ops = in.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < ops; ++i) {
        const int code = in.ConsumeIntegralInRange<int>(-1, 4);
        // The range includes nodes itself, one past the highest number in use, so some operations
        // name a node that doesn't exist.
        auto node = [&] { return Value(in.ConsumeIntegralInRange<std::int64_t>(0, nodes)); };
        // Braces evaluate their elements from left to right, so the bytes are read in a fixed
        // order: code, node, key.
        List op{Value(code), node(), makeKey(in)};
        if (code == 3) {
            op.push_back(node());
            op.push_back(makeKey(in));
        } else if (code != 2) {
            op.push_back(makeValue(in, 1, nextId));
        }
        // Sometimes cut an operation short.
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0) op.resize(in.ConsumeIntegralInRange<std::size_t>(0, op.size()));
        patch.push_back(Value(std::move(op)));
    }
    return Value(std::move(patch));
}

bool knownError(std::string_view e) {
    static constexpr std::string_view kPrefixes[] = {
        "Patch must be a list with at least 2 elements: tree_index, operation",
        "Add operation can be applied to lists or maps: ",
        "Remove operation can be applied to lists or maps: ",
        "Move operation can only be applied to lists or maps: ",
        "Replace operation can be applied to lists or maps: ",
        "Move operation cannot put a value inside itself: ",
        "Unknown patch operation: ",
        "Invalid patch operation: ",
        "Invalid tree index node: ",
        "Invalid list index ",
        "Patch node ",
    };
    // Only the start is compared, as the rest of a message may vary with the input.
    for (auto p : kPrefixes)
        if (e.substr(0, p.size()) == p) return true;
    return false;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    // Aborting is what makes the fuzzer record the input as a failure.
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::int64_t nextId = 1;
    Map rootDesc;
    rootDesc.append("_c", "Column");
    rootDesc.append("_i", 1);
    const int props = in.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < props; ++i) rootDesc.set(kKeys[in.ConsumeIntegralInRange<int>(0, 6)], makeValue(in, 0, nextId));
    const Value description(std::move(rootDesc));
    const Value patch = makePatch(in, nextId);

    // Two sessions, because both trees carry the same ids and would otherwise share one index.
    FuzzSession whole, stepwise;
    {
        auto a = Control::fromMap(description, whole.weakRef());
        auto b = Control::fromMap(description, stepwise.weakRef());
        std::string errorWhole, errorStepwise;
        try {
            a->applyPatch(patch);
        } catch (const KorvelError& e) {
            // Only KorvelError is expected; an exception of another type escapes and ends the run
            // as a crash.
            errorWhole = e.what();
            if (!knownError(errorWhole)) fail("unexpected error text", errorWhole);
        }
        // The same operations one patch at a time, stopping at the first failure.
        const List& items = *patch.asList();
        // With no operations drawn, the patch is just its tree index and must be refused.
        if (items.size() < 2) {
            if (errorWhole.empty()) fail("short patch accepted", patch.toString());
        } else {
            for (std::size_t i = 1; i < items.size() && errorStepwise.empty(); ++i) {
                try {
                    // Every step sends the same tree index again, with a single operation behind
                    // it.
                    b->applyPatch(list({items[0], items[i]}));
                } catch (const KorvelError& e) {
                    errorStepwise = e.what();
                }
            }
            if (errorWhole != errorStepwise) fail("stepwise error differs", errorWhole + " / " + errorStepwise);
        }
        // Also compared after an error, which checks that the operations before the failing one
        // stay applied and nothing else does.
        if (!a->deepEquals(*b)) fail("stepwise result differs", a->toText() + " / " + b->toText());
        (void)a->toText();
        (void)a->deepHash();
    }
    // Every control has been released: no cycles were made, and the index emptied itself.
    if (whole.index.length() != 0 || stepwise.index.length() != 0) fail("index not empty", patch.toString());
    return 0;
}
