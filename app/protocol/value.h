// The value model shared by protocol, control tree and session: nil, bool, int64, double, text, bytes,
// list, insertion-ordered map, control, date-time, time of day and duration.
//
// Lists and maps are reference types (like the containers of the Python side): copying a Value that
// holds a list copies the reference, and a patch that edits a container edits it for every holder.
// Use Value::deepCopy() where an independent copy is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/text.h"

namespace korvel {

class Control;  // app/session/control.h
class Value;

// Base of Control, so that values can compare, hash and print controls without depending on the tree.
class ControlNode {
public:
    virtual ~ControlNode() = default;
    virtual bool deepEquals(const ControlNode& other) const = 0;
    virtual std::size_t deepHash() const = 0;
    virtual std::string toText() const = 0;
};

// A view of received bytes: shares the buffer it was decoded from instead of copying. One pointer to a
// shared slice (the buffer, where in it and how long), so that a Value stays small.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(std::vector<std::uint8_t> data);
    Bytes(std::shared_ptr<const std::vector<std::uint8_t>> buf, std::size_t off, std::size_t len);

    const std::uint8_t* data() const { return slice_ ? slice_->data : nullptr; }
    std::size_t size() const { return slice_ ? slice_->length : 0; }
    std::vector<std::uint8_t> toVector() const { return {data(), data() + size()}; }
    // The received buffer this views (null for bytes of their own).
    std::shared_ptr<const std::vector<std::uint8_t>> buffer() const { return slice_ ? slice_->buffer : nullptr; }
    bool operator==(const Bytes& o) const;

private:
    struct Slice {
        std::vector<std::uint8_t> own;                            // the bytes, when not a view of a buffer
        std::shared_ptr<const std::vector<std::uint8_t>> buffer;  // the buffer viewed, when a view
        const std::uint8_t* data = nullptr;
        std::size_t length = 0;
    };
    std::shared_ptr<const Slice> slice_;
};

// An instant (utc == true) or a local wall-clock time (utc == false), in microseconds since
// 1970-01-01T00:00:00 of that frame.
struct DateTime {
    std::int64_t micros = 0;
    bool utc = true;
    bool operator==(const DateTime&) const = default;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    bool operator==(const TimeOfDay&) const = default;
};

struct Duration {
    std::int64_t micros = 0;
    bool operator==(const Duration&) const = default;
};

// The elements of a list come from the node arena of the message being decoded on this thread, if any, or
// else from a block of their own on the heap (NodeArena::allocateAlone): either way they are given back by
// NodeArena::release, so a list of either kind can grow, shrink and move like any other.
void* allocateListElements(std::size_t bytes);
void releaseListElements(void* p) noexcept;

template <class T>
struct ListAllocator {
    using value_type = T;
    ListAllocator() = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateListElements(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { releaseListElements(p); }
    template <class U>
    bool operator==(const ListAllocator<U>&) const noexcept {
        return true;
    }
};

using List = std::vector<Value, ListAllocator<Value>>;
class Map;
class NodeArena;
using ListPtr = std::shared_ptr<List>;
using MapPtr = std::shared_ptr<Map>;
using ControlPtr = std::shared_ptr<Control>;

class Value {
public:
    enum class Kind : std::uint8_t {
        Nil,
        Bool,
        Int,
        Double,
        String,
        Bytes,
        List,
        Map,
        Control,
        DateTime,
        TimeOfDay,
        Duration
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(unsigned i) : v_(std::int64_t(i)) {}
    Value(long i) : v_(std::int64_t(i)) {}
    Value(long long i) : v_(std::int64_t(i)) {}
    Value(unsigned long i) : v_(std::int64_t(i)) {}
    Value(unsigned long long i) : v_(std::int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const std::string& s) : v_(std::in_place_type<Text>, std::string_view(s)) {}
    Value(std::string_view s) : v_(std::in_place_type<Text>, s) {}
    Value(const char* s) : v_(std::in_place_type<Text>, std::string_view(s)) {}
    Value(Text t) : v_(std::move(t)) {}
    // A text built in place from the arguments of a Text constructor (the decoder's path).
    template <class... Args>
    Value(std::in_place_type_t<Text>, Args&&... args) : v_(std::in_place_type<Text>, std::forward<Args>(args)...) {}
    Value(korvel::Bytes b) : v_(std::move(b)) {}
    Value(ListPtr l) : v_(l ? std::move(l) : std::make_shared<List>()) {}
    Value(MapPtr m);
    Value(List l) : v_(std::make_shared<List>(std::move(l))) {}
    Value(std::vector<Value> l);
    Value(Map m);
    Value(DateTime d) : v_(d) {}
    Value(TimeOfDay t) : v_(t) {}
    Value(korvel::Duration d) : v_(d) {}
    // Controls: Value(std::shared_ptr<Control>) is usable where Control is a complete type.
    template <class C, class = std::enable_if_t<std::is_base_of_v<ControlNode, C>>>
    Value(std::shared_ptr<C> c) : v_(std::shared_ptr<ControlNode>(std::move(c))) {}

    Kind kind() const { return Kind(v_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isControl() const { return kind() == Kind::Control; }
    bool isDateTime() const { return kind() == Kind::DateTime; }
    bool isTimeOfDay() const { return kind() == Kind::TimeOfDay; }
    bool isDuration() const { return kind() == Kind::Duration; }

    // Unchecked accessors: call only after testing the kind.
    bool asBool() const { return std::get<bool>(v_); }
    std::int64_t asInt() const { return std::get<std::int64_t>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    double toDouble() const { return isInt() ? double(asInt()) : asDouble(); }  // Int or Double
    std::string_view asString() const {
        // As std::get would, with a fast path small enough to be inlined where texts are compared in bulk.
        if (const Text* t = std::get_if<Text>(&v_)) [[likely]]
            return t->view();
        return std::get<Text>(v_).view();  // throws std::bad_variant_access
    }
    const Text& asText() const { return std::get<Text>(v_); }
    const korvel::Bytes& asBytes() const { return std::get<korvel::Bytes>(v_); }
    const ListPtr& asList() const { return std::get<ListPtr>(v_); }
    const MapPtr& asMap() const { return std::get<MapPtr>(v_); }
    const std::shared_ptr<ControlNode>& asControlNode() const { return std::get<std::shared_ptr<ControlNode>>(v_); }
    template <class C = Control>
    std::shared_ptr<C> asControl() const {
        return std::static_pointer_cast<C>(asControlNode());
    }
    const DateTime& asDateTime() const { return std::get<DateTime>(v_); }
    const TimeOfDay& asTimeOfDay() const { return std::get<TimeOfDay>(v_); }
    const korvel::Duration& asDuration() const { return std::get<korvel::Duration>(v_); }

    // Map member lookup; nil when this is not a map or the key is absent.
    const Value& operator[](std::string_view key) const;

    // Deep equality (ordered for lists and maps); controls compare as Control does.
    bool operator==(const Value& o) const;
    std::size_t hash() const;
    // A new value whose lists and maps are fresh copies (controls are shared, not copied).
    Value deepCopy() const;
    // Readable text form, like the Python side prints values: null, true, 1, 1.5, text, [a, b], {k: v}.
    std::string toString() const;
    // Name of the kind, for error messages: "Null", "bool", "int", "double", "String", ...
    const char* kindName() const;

    static const Value& nil();

    // Whether the destructor has anything to release (a long text, bytes, a container or a control).
    bool holdsResources() const {
        const Kind k = kind();
        if (k == Kind::String) return std::get_if<Text>(&v_)->isLong();
        return k == Kind::Bytes || k == Kind::List || k == Kind::Map || k == Kind::Control;
    }

private:
    std::variant<std::monostate, bool, std::int64_t, double, Text, korvel::Bytes, ListPtr, MapPtr,
                 std::shared_ptr<ControlNode>, DateTime, TimeOfDay, korvel::Duration>
        v_;
};

static_assert(sizeof(Value) == 24, "a tag and a 16-byte payload");

// Insertion-ordered map with keys of any kind (texts in practice). Small maps are scanned; a hash index
// over text keys is kept once a map grows past a few entries.
//
// The entries live in one array. A map made by Map::makeShared(n) carries room for n entries in the same
// heap block as itself and its reference count: a decoded map costs one allocation, not three. It moves
// to an array of its own only when it grows past that room.
class Map {
public:
    using Entry = std::pair<Value, Value>;

    Map() = default;
    Map(std::initializer_list<Entry> entries);
    Map(const Map& o);
    Map(Map&&) noexcept;
    Map& operator=(const Map& o);
    Map& operator=(Map&&) noexcept;
    ~Map();

    // A new shared map with room for `capacity` entries allocated together with it, in `arena` when given.
    static MapPtr makeShared(std::size_t capacity, NodeArena* arena = nullptr);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void reserve(std::size_t n);

    const Value* find(const Value& key) const;
    Value* find(const Value& key);
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    bool contains(const Value& key) const { return find(key) != nullptr; }
    // Value under key, or nil.
    const Value& get(std::string_view key) const;
    const Value& get(const Value& key) const;
    const Value& get(const char* key) const { return get(std::string_view(key)); }
    const Value* find(const char* key) const { return find(std::string_view(key)); }
    Value* find(const char* key) { return find(std::string_view(key)); }
    bool contains(const char* key) const { return find(std::string_view(key)) != nullptr; }

    // Stores under key, keeping the key's position if present, else appending.
    void set(Value key, Value value);
    // Appends without checking for an existing key (decoder fast path for freshly built maps;
    // a duplicate key then replaces the earlier value).
    void append(Value key, Value value);
    // Appends an entry built in place from `key` and `value` (in that order), unchecked like append().
    template <class K, class V>
    Entry& emplace(K&& key, V&& value) {
        if (size_ == capacity_) grow(size_ + 1);
        Entry* e = ::new (static_cast<void*>(data_ + size_)) Entry(std::forward<K>(key), std::forward<V>(value));
        ++size_;
        if (index_) indexAppended();
        return *e;
    }
    // Removes the key; gives the removed value (nil if absent).
    Value remove(const Value& key);
    Value remove(std::string_view key) { return remove(Value(key)); }
    Value remove(const char* key) { return remove(Value(key)); }
    void clear();

    std::span<const Entry> entries() const { return {data_, size_}; }
    const Entry* begin() const { return data_; }
    const Entry* end() const { return data_ + size_; }
    // Mutable access to the entries (keys must not be changed through this).
    std::span<Entry> mutableEntries() { return {data_, size_}; }

    bool operator==(const Map& o) const;

    // Room allocated with the map itself (Map::makeShared); public only for the allocation machinery.
    struct InlineRoom {
        Entry* data;
        std::size_t capacity;
    };
    explicit Map(const InlineRoom* room);

private:
    struct Index;
    struct IndexDeleter {
        void operator()(Index* index) const;
    };
    std::ptrdiff_t indexOf(const Value& key) const;
    std::ptrdiff_t indexOf(std::string_view key) const;
    void dropIndex();
    void indexAppended();
    void grow(std::size_t atLeast);
    void destroyEntries();
    void releaseStorage();
    void takeFrom(Map& o);

    Entry* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool ownsData_ = false;                               // data_ is an array of its own (not the inline room)
    mutable std::unique_ptr<Index, IndexDeleter> index_;  // copies start without one
};

inline Value::Value(MapPtr m) : v_(m ? std::move(m) : std::make_shared<Map>()) {}
inline Value::Value(Map m) : v_(std::make_shared<Map>(std::move(m))) {}

// Memory for the maps and lists of one decoded message, cut from a few large blocks instead of one heap
// allocation per container. Nothing else changes: every node keeps its own reference count and is
// destroyed as soon as its last holder lets go, and it may outlive the arena. A block is free once the arena
// has moved on from it and every node in it is gone, so a node kept from a large message keeps the rest of
// its block (at most kBlockSize) allocated. Free full blocks wait two seconds for the next message before
// they go back to the heap (through the application's event loop, or when the next message comes).
//
// An arena is used by one thread; the nodes it made may be released on any thread.
class NodeArena {
public:
    // Just under 64 KiB: glibc consolidates its free lists whenever a chunk of 64 KiB or more is freed.
    static constexpr std::size_t kBlockSize = 64 * 1024 - 256;

    // `expectedBytes`: about how much the message will need; the first block is no larger than that.
    explicit NodeArena(std::size_t expectedBytes = kBlockSize);
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A new empty list with its reference count in the arena; its elements come from the arena while a
    // Current for it is alive.
    ListPtr makeList();

    // Makes `arena` the one that list elements allocated on this thread come from, while it lives.
    class Current {
    public:
        explicit Current(NodeArena* arena) noexcept;
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        NodeArena* previous_;
    };

    // `bytes` of memory aligned like a pointer, released by NodeArena::release. Public only for the
    // allocation machinery.
    void* allocate(std::size_t bytes);
    // The same outside any arena: a block of its own on the heap.
    static void* allocateAlone(std::size_t bytes);
    // One more holder of memory from allocate(): it takes one more release() to give it up.
    static void retain(void* p) noexcept;
    static void release(void* p) noexcept;
    // Full blocks free and kept for the next messages.
    static std::size_t idleBlocks();
    // One large buffer of received bytes kept with the free blocks, for the next large message (growing a
    // buffer to 100 MB again faults in every page and copies what it held at every step): it expires with
    // them. takeBuffer gives it (emptied) if it has room for `atLeast` bytes, else an empty vector.
    static void keepBuffer(std::vector<std::uint8_t>&& buffer);
    static std::vector<std::uint8_t> takeBuffer(std::size_t atLeast);
    static std::size_t keptBufferBytes();

private:
    struct Block;
    static Block* newBlock(std::size_t size);
    static void freeBlock(Block* block) noexcept;
    void leaveBlock() noexcept;

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t taken_ = 0;  // allocations from block_ so far
    std::size_t nextBlockSize_;
};

// Helpers for building values in code and tests.
inline Value list(std::initializer_list<Value> items) { return Value(List(items)); }
inline Value map(std::initializer_list<Map::Entry> entries) { return Value(Map(entries)); }

}  // namespace korvel

template <>
struct std::hash<korvel::Value> {
    std::size_t operator()(const korvel::Value& v) const { return v.hash(); }
};
