#include "value.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace korvel {

namespace {
// Maps with fewer entries than this are scanned; from 12 entries on, string lookups use the index.
constexpr std::size_t kIndexThreshold = 12;

// The result depends on the order of the calls, which suits lists and maps because their equality
// depends on order too.
std::size_t hashCombine(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

void appendDouble(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "NaN";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, r.ptr);
    // Keeps a double distinguishable from an integer: 1 is written as "1" and becomes "1.0", while
    // "0.5" and "1e+30" already show what they are.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    out += s;
}

void appendText(std::string& out, const Value& v);

// Recurses through lists and maps and appends to one string, so nested values need no temporary
// texts. Strings are written without quotes or escapes, so the result cannot be parsed back.
void appendText(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Nil: out += "null"; break;
        case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
        case Value::Kind::Int: out += std::to_string(v.asInt()); break;
        case Value::Kind::Double: appendDouble(out, v.asDouble()); break;
        case Value::Kind::String: out += v.asString(); break;
        case Value::Kind::Bytes: {
            // Byte lists as the Python side prints them, but a long one (a screenshot, a file) only by its
            // first bytes and its length: diagnostics must not turn megabytes into log text.
            constexpr std::size_t kShown = 16;
            out += '[';
            const auto& b = v.asBytes();
            const std::size_t shown = std::min(b.size(), kShown);
            for (std::size_t i = 0; i < shown; ++i) {
                if (i) out += ", ";
                out += std::to_string(b.data()[i]);
            }
            // For 20 bytes, 16 numbers are followed by the total of 20; exactly 16 bytes are shown
            // in full.
            if (b.size() > kShown) out += ", … (" + std::to_string(b.size()) + " bytes)";
            out += ']';
            break;
        }
        case Value::Kind::List: {
            out += '[';
            bool first = true;
            for (const auto& e : *v.asList()) {
                if (!first) out += ", ";
                first = false;
                appendText(out, e);
            }
            out += ']';
            break;
        }
        case Value::Kind::Map: {
            out += '{';
            bool first = true;
            for (const auto& [k, e] : *v.asMap()) {
                if (!first) out += ", ";
                first = false;
                appendText(out, k);
                out += ": ";
                appendText(out, e);
            }
            out += '}';
            break;
        }
        case Value::Kind::Control: out += v.asControlNode()->toText(); break;
        case Value::Kind::DateTime: {
            // Diagnostic form only; the wire form is written by the MessagePack encoder.
            out += "DateTime(" + std::to_string(v.asDateTime().micros) + (v.asDateTime().utc ? "Z)" : ")");
            break;
        }
        case Value::Kind::TimeOfDay:
            out += "TimeOfDay(" + std::to_string(v.asTimeOfDay().hour) + ":" + std::to_string(v.asTimeOfDay().minute) +
                   ")";
            break;
        case Value::Kind::Duration: out += "Duration(" + std::to_string(v.asDuration().micros) + "us)"; break;
    }
}
}  // namespace

Bytes::Bytes(std::vector<std::uint8_t> data) {
    auto slice = std::make_shared<Slice>();
    slice->own = std::move(data);
    slice->data = slice->own.data();
    slice->length = slice->own.size();
    slice_ = std::move(slice);
}

Bytes::Bytes(std::shared_ptr<const std::vector<std::uint8_t>> buf, std::size_t off, std::size_t len) {
    auto slice = std::make_shared<Slice>();
    slice->data = buf ? buf->data() + off : nullptr;
    slice->length = len;
    slice->buffer = std::move(buf);
    slice_ = std::move(slice);
}

bool Bytes::operator==(const Bytes& o) const {
    return size() == o.size() && (size() == 0 || std::equal(data(), data() + size(), o.data()));
}

// One shared instance, created on first use, lets lookups return a reference even when there is
// nothing to refer to.
const Value& Value::nil() {
    static const Value n;
    return n;
}

const Value& Value::operator[](std::string_view key) const {
    // Yielding nil for a non-map lets lookups be chained: v["a"]["b"] is nil if "a" is missing or
    // not a map.
    if (!isMap()) return nil();
    return asMap()->get(key);
}

// Kinds must match first, so the integer 1 and the double 1.0 differ.
bool Value::operator==(const Value& o) const {
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Nil: return true;
        case Kind::Bool: return asBool() == o.asBool();
        case Kind::Int: return asInt() == o.asInt();
        case Kind::Double: return asDouble() == o.asDouble();
        case Kind::String: return asString() == o.asString();
        case Kind::Bytes: return asBytes() == o.asBytes();
        // The same list object is equal without a walk. This shows with NaN: a list holding one
        // equals itself, but not a separately built list with the same contents.
        case Kind::List: return asList() == o.asList() || *asList() == *o.asList();
        case Kind::Map: return asMap() == o.asMap() || *asMap() == *o.asMap();
        case Kind::Control:
            return asControlNode() == o.asControlNode() || asControlNode()->deepEquals(*o.asControlNode());
        case Kind::DateTime: return asDateTime() == o.asDateTime();
        case Kind::TimeOfDay: return asTimeOfDay() == o.asTimeOfDay();
        case Kind::Duration: return asDuration() == o.asDuration();
    }
    return false;
}

std::size_t Value::hash() const {
    std::size_t h = std::size_t(kind());
    switch (kind()) {
        case Kind::Nil: return h;
        case Kind::Bool: return hashCombine(h, asBool());
        case Kind::Int: return hashCombine(h, std::hash<std::int64_t>{}(asInt()));
        case Kind::Double: return hashCombine(h, std::hash<double>{}(asDouble()));
        case Kind::String: return hashCombine(h, std::hash<std::string_view>{}(asString()));
        case Kind::Bytes: {
            const auto& b = asBytes();
            return hashCombine(
                h, std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
        }
        case Kind::List:
            for (const auto& e : *asList()) h = hashCombine(h, e.hash());
            return h;
        case Kind::Map:
            for (const auto& [k, e] : *asMap()) h = hashCombine(hashCombine(h, k.hash()), e.hash());
            return h;
        case Kind::Control: return hashCombine(h, asControlNode()->deepHash());
        case Kind::DateTime:
            return hashCombine(hashCombine(h, std::hash<std::int64_t>{}(asDateTime().micros)), asDateTime().utc);
        case Kind::TimeOfDay: return hashCombine(h, std::size_t(asTimeOfDay().hour * 60 + asTimeOfDay().minute));
        case Kind::Duration: return hashCombine(h, std::hash<std::int64_t>{}(asDuration().micros));
    }
    return h;
}

// Rebuilds lists and maps at every level. Other kinds, Bytes and Control among them, are returned
// as an ordinary copy of the Value, so a Bytes copy still shares its buffer.
Value Value::deepCopy() const {
    if (isList()) {
        List out;
        out.reserve(asList()->size());
        for (const auto& e : *asList()) out.push_back(e.deepCopy());
        return Value(std::move(out));
    }
    if (isMap()) {
        Map out;
        out.reserve(asMap()->size());
        // Only the element is copied deeply; the key is passed on as it is. The source order is
        // kept without a lookup per key.
        for (const auto& [k, e] : *asMap()) out.append(k, e.deepCopy());
        return Value(std::move(out));
    }
    return *this;
}

std::string Value::toString() const {
    std::string out;
    appendText(out, *this);
    return out;
}

const char* Value::kindName() const {
    // Indexed by the numeric value of Kind, so the order here must follow the enum and a new kind
    // needs a name at its place.
    static constexpr const char* names[] = {"Null", "bool", "int",     "double",   "String",    "Uint8List",
                                            "List", "Map",  "Control", "DateTime", "TimeOfDay", "Duration"};
    return names[std::size_t(kind())];
}

// ---- Map ----

struct Map::Index {
    // Maps the text of a string key to its entry's place in the array. Keys of other kinds are not
    // entered and are found by scanning.
    std::unordered_map<std::string, std::size_t> positions;
};

// Defined here because deleting needs the complete Index type, which exists only in this source
// file.
void Map::IndexDeleter::operator()(Index* index) const { delete index; }

// ---- NodeArena ----

// A block's live count starts at kOpen and counts down by one for every node released; the arena adds back
// what it handed out when it moves on. So the count reaches zero exactly when the arena has left the block
// and its last node is gone, whichever comes last.
struct NodeArena::Block {
    static constexpr std::size_t kOpen = std::size_t(1) << 62;
    std::atomic<std::size_t> live{kOpen};
    std::size_t size;  // bytes, this header included

    explicit Block(std::size_t bytes) : size(bytes) {}
};

namespace {
// Maps, lists, their entries and the shared blocks around them need no more than a pointer's alignment.
constexpr std::size_t kArenaAlign = alignof(void*);
// Each allocation starts with its block's address.
constexpr std::size_t kArenaHeader = sizeof(void*);
// A block starts with its header.
constexpr std::size_t kBlockHeader =
    (sizeof(std::atomic<std::size_t>) + sizeof(std::size_t) + kArenaAlign - 1) & ~(kArenaAlign - 1);

std::size_t arenaRound(std::size_t n) { return (n + kArenaAlign - 1) & ~(kArenaAlign - 1); }

// Full blocks that no node uses any more, kept for the next messages. Given back to the heap one by one,
// the blocks of a large message merge into free space at the top of the heap, which glibc then returns to
// the system; the next large message faults every page in again and clearing them costs more than
// decoding into them. Blocks idle for kIdle are freed by the application's event loop, or when the next
// message is decoded.
class BlockPool {
public:
    static BlockPool& instance() {
        static BlockPool* pool = new BlockPool;  // never destroyed: nodes may be released at exit
        return *pool;
    }

    void* take() {
        if (count_.load(std::memory_order_relaxed) == 0) return nullptr;
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return nullptr;
        void* block = idle_.back();
        idle_.pop_back();
        count_.store(idle_.size(), std::memory_order_relaxed);
        lastUse_ = Clock::now();
        return block;
    }

    bool give(void* block) {
        bool schedule = false;
        {
            std::lock_guard lock(mutex_);
            if (idle_.size() >= kMaxIdle) return false;
            idle_.push_back(block);
            count_.store(idle_.size(), std::memory_order_relaxed);
            lastUse_ = Clock::now();
            schedule = !expiryScheduled_;
            expiryScheduled_ = true;
        }
        if (schedule) scheduleExpiry();
        return true;
    }

    // One large receive buffer is kept with the blocks (the largest given) and expires with them.
    void giveBuffer(std::vector<std::uint8_t>&& buffer) {
        std::vector<std::uint8_t> dropped;
        bool schedule = false;
        {
            std::lock_guard lock(mutex_);
            if (buffer.capacity() <= buffer_.capacity()) return;
            dropped.swap(buffer_);
            buffer_.swap(buffer);
            buffer_.clear();
            bufferBytes_.store(buffer_.capacity(), std::memory_order_relaxed);
            lastUse_ = Clock::now();
            schedule = !expiryScheduled_;
            expiryScheduled_ = true;
        }
        if (schedule) scheduleExpiry();
    }

    std::vector<std::uint8_t> takeBuffer(std::size_t atLeast) {
        if (bufferBytes_.load(std::memory_order_relaxed) < atLeast) return {};
        std::lock_guard lock(mutex_);
        if (buffer_.capacity() < atLeast) return {};
        bufferBytes_.store(0, std::memory_order_relaxed);
        lastUse_ = Clock::now();
        return std::exchange(buffer_, {});
    }

    std::size_t bufferBytes() const { return bufferBytes_.load(std::memory_order_relaxed); }

    // An app that goes quiet after dropping a large page gets the memory back without a next message: the
    // GUI thread's event loop frees the blocks once they have been idle for kIdle. (Without an application
    // object, as in tools and benchmarks, only the next message does.)
    void scheduleExpiry() {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            std::lock_guard lock(mutex_);
            expiryScheduled_ = false;
            return;
        }
        // Blocks are given back on any thread: the timer starts on the application's own.
        QMetaObject::invokeMethod(
            app, [] { QTimer::singleShot(kIdle + std::chrono::milliseconds(50), [] { instance().expireLater(); }); },
            Qt::QueuedConnection);
    }

    void expireLater() {
        {
            std::lock_guard lock(mutex_);
            expiryScheduled_ = false;
        }
        expire();
        bool again = false;
        {
            std::lock_guard lock(mutex_);
            again = (!idle_.empty() || buffer_.capacity() > 0) && !expiryScheduled_;
            if (again) expiryScheduled_ = true;
        }
        if (again) scheduleExpiry();
    }

    std::size_t size() const { return count_.load(std::memory_order_relaxed); }

    // Frees the blocks when none was taken or given for kIdle.
    void expire() {
        if (count_.load(std::memory_order_relaxed) == 0 && bufferBytes_.load(std::memory_order_relaxed) == 0) return;
        std::vector<void*> expired;
        std::vector<std::uint8_t> buffer;
        {
            std::lock_guard lock(mutex_);
            if (Clock::now() - lastUse_ < kIdle) return;
            expired.swap(idle_);
            buffer.swap(buffer_);
            count_.store(0, std::memory_order_relaxed);
            bufferBytes_.store(0, std::memory_order_relaxed);
        }
        for (void* block : expired) ::operator delete(block);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kIdle = std::chrono::seconds(2);
    static constexpr std::size_t kMaxIdle = (std::size_t(1) << 30) / NodeArena::kBlockSize;  // 1 GiB

    std::mutex mutex_;
    std::vector<void*> idle_;
    std::atomic<std::size_t> count_{0};
    std::vector<std::uint8_t> buffer_;
    std::atomic<std::size_t> bufferBytes_{0};  // buffer_'s capacity
    Clock::time_point lastUse_;
    bool expiryScheduled_ = false;
};
}  // namespace

std::size_t NodeArena::idleBlocks() { return BlockPool::instance().size(); }

void NodeArena::keepBuffer(std::vector<std::uint8_t>&& buffer) { BlockPool::instance().giveBuffer(std::move(buffer)); }

std::vector<std::uint8_t> NodeArena::takeBuffer(std::size_t atLeast) {
    return BlockPool::instance().takeBuffer(atLeast);
}

std::size_t NodeArena::keptBufferBytes() { return BlockPool::instance().bufferBytes(); }

NodeArena::Block* NodeArena::newBlock(std::size_t size) {
    void* raw = size == kBlockSize ? BlockPool::instance().take() : nullptr;
    if (!raw) raw = ::operator new(size);
    return ::new (raw) Block(size);
}

void NodeArena::freeBlock(Block* block) noexcept {
    const std::size_t size = block->size;
    block->~Block();
    if (size == kBlockSize) {
        try {
            if (BlockPool::instance().give(block)) return;
        } catch (...) {  // no room for the pool's list: the heap takes the block
        }
    }
    ::operator delete(static_cast<void*>(block));
}

NodeArena::NodeArena(std::size_t expectedBytes)
    : nextBlockSize_(std::clamp(arenaRound(expectedBytes), std::size_t(256), kBlockSize)) {
    BlockPool::instance().expire();
}

NodeArena::~NodeArena() { leaveBlock(); }

void NodeArena::leaveBlock() noexcept {
    if (!block_) return;
    const std::size_t handBack = Block::kOpen - taken_;
    if (block_->live.fetch_sub(handBack, std::memory_order_acq_rel) == handBack) freeBlock(block_);
    block_ = nullptr;
    next_ = end_ = nullptr;
    taken_ = 0;
}

void* NodeArena::allocateAlone(std::size_t bytes) {
    const std::size_t need = kArenaHeader + arenaRound(bytes);
    Block* own = newBlock(kBlockHeader + need);
    own->live.store(1, std::memory_order_relaxed);
    char* p = reinterpret_cast<char*>(own) + kBlockHeader;
    *reinterpret_cast<Block**>(p) = own;
    return p + kArenaHeader;
}

void* NodeArena::allocate(std::size_t bytes) {
    const std::size_t need = kArenaHeader + arenaRound(bytes);
    if (std::size_t(end_ - next_) < need) {
        // A large node gets a block of its own, which it alone keeps alive.
        if (need > kBlockSize / 4) return allocateAlone(bytes);
        leaveBlock();
        const std::size_t size = std::max(nextBlockSize_, kBlockHeader + need);
        nextBlockSize_ = kBlockSize;
        block_ = newBlock(size);
        next_ = reinterpret_cast<char*>(block_) + kBlockHeader;
        end_ = reinterpret_cast<char*>(block_) + size;
    }
    char* p = next_;
    next_ += need;
    ++taken_;
    *reinterpret_cast<Block**>(p) = block_;
    return p + kArenaHeader;
}

void NodeArena::retain(void* p) noexcept {
    Block* block = *reinterpret_cast<Block**>(static_cast<char*>(p) - kArenaHeader);
    block->live.fetch_add(1, std::memory_order_relaxed);
}

void NodeArena::release(void* p) noexcept {
    Block* block = *reinterpret_cast<Block**>(static_cast<char*>(p) - kArenaHeader);
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBlock(block);
}

namespace {

// Where Map::makeShared's allocator put the room for the entries: right behind the block that holds the
// reference count and the map.
struct RoomRequest {
    std::size_t bytes = 0;
    Map::InlineRoom room{};
};

// Allocates the shared block of a map or list, with `request->bytes` more behind it, from the heap or
// from an arena.
template <class T>
struct NodeAllocator {
    using value_type = T;
    RoomRequest* request;
    NodeArena* arena;

    NodeAllocator(RoomRequest* r, NodeArena* a) noexcept : request(r), arena(a) {}
    template <class U>
    NodeAllocator(const NodeAllocator<U>& o) noexcept : request(o.request), arena(o.arena) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) >= alignof(Map::Entry) || sizeof(T) % alignof(Map::Entry) == 0);
        static_assert(alignof(T) <= kArenaAlign && alignof(Map::Entry) <= kArenaAlign);
        const std::size_t extra = request ? request->bytes : 0;
        auto* block =
            static_cast<char*>(arena ? arena->allocate(n * sizeof(T) + extra) : ::operator new(n * sizeof(T) + extra));
        if (request) request->room.data = reinterpret_cast<Map::Entry*>(block + n * sizeof(T));
        return reinterpret_cast<T*>(block);
    }
    // The request is gone by then: deallocation needs nothing from it.
    void deallocate(T* p, std::size_t) noexcept {
        if (arena)
            NodeArena::release(p);
        else
            ::operator delete(static_cast<void*>(p));
    }
    template <class U>
    bool operator==(const NodeAllocator<U>& o) const noexcept {
        return arena == o.arena;
    }
};

}  // namespace

namespace {
thread_local NodeArena* currentArena = nullptr;
}

NodeArena::Current::Current(NodeArena* arena) noexcept : previous_(std::exchange(currentArena, arena)) {}

NodeArena::Current::~Current() { currentArena = previous_; }

void* allocateListElements(std::size_t bytes) {
    NodeArena* arena = currentArena;
    return arena ? arena->allocate(bytes) : NodeArena::allocateAlone(bytes);
}

void releaseListElements(void* p) noexcept { NodeArena::release(p); }

Value::Value(std::vector<Value> l)
    : v_(std::make_shared<List>(std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()))) {}

ListPtr NodeArena::makeList() { return std::allocate_shared<List>(NodeAllocator<List>(nullptr, this)); }

MapPtr Map::makeShared(std::size_t capacity, NodeArena* arena) {
    if (capacity == 0) {
        if (!arena) return std::make_shared<Map>();
        return std::allocate_shared<Map>(NodeAllocator<Map>(nullptr, arena));
    }
    RoomRequest request;
    request.bytes = capacity * sizeof(Entry);
    request.room.capacity = capacity;
    return std::allocate_shared<Map>(NodeAllocator<Map>(&request, arena), &request.room);
}

// This room is part of the shared block, so ownsData_ has to stay false: freeing data_ on its own
// would hand operator delete a pointer into the middle of a block.
Map::Map(const InlineRoom* room) : data_(room->data), capacity_(room->capacity) {}

Map::Map(std::initializer_list<Entry> entries) {
    reserve(entries.size());
    // Using set makes a repeated key keep its first place and take the last value: {a:1, b:2, a:3}
    // becomes {a:3, b:2}.
    for (const auto& e : entries) set(e.first, e.second);
}

Map::~Map() {
    destroyEntries();
    releaseStorage();
}

// Copies the entries only. The index is not copied; a later lookup builds one if the size calls
// for it.
Map::Map(const Map& o) {
    reserve(o.size_);
    for (const Entry& e : o) emplace(e.first, e.second);
}

Map::Map(Map&& o) noexcept { takeFrom(o); }

Map& Map::operator=(Map&& o) noexcept {
    // On self-assignment the entries would be destroyed before they could be taken.
    if (this != &o) {
        destroyEntries();
        releaseStorage();
        takeFrom(o);
    }
    return *this;
}

Map& Map::operator=(const Map& o) {
    if (this != &o) {
        // Leaves the storage in place, so it is reused if o's entries fit.
        clear();
        reserve(o.size_);
        for (const Entry& e : o) emplace(e.first, e.second);
    }
    return *this;
}

void Map::destroyEntries() {
    // Numbers, booleans, nil and the time kinds hold nothing: their destructors are skipped, as the storage
    // is given up right after.
    for (Entry& e : std::span<Entry>(data_, size_)) {
        if (e.first.holdsResources()) std::destroy_at(&e.first);
        if (e.second.holdsResources()) std::destroy_at(&e.second);
    }
    size_ = 0;
}

// Runs no destructors, so destroyEntries has to come first. The map is left as an empty one
// without storage.
void Map::releaseStorage() {
    if (ownsData_) ::operator delete(static_cast<void*>(data_));
    data_ = nullptr;
    capacity_ = 0;
    ownsData_ = false;
}

// Takes the entries of `o`, which is left empty. An array of its own changes hands; entries in o's inline
// room are moved one by one (the room stays with o's block).
void Map::takeFrom(Map& o) {
    // Positions stay the same either way, so o's index (or none) comes along.
    index_ = std::move(o.index_);
    if (o.ownsData_) {
        data_ = std::exchange(o.data_, nullptr);
        size_ = std::exchange(o.size_, 0);
        capacity_ = std::exchange(o.capacity_, 0);
        ownsData_ = std::exchange(o.ownsData_, false);
        return;
    }
    // The old pointer is overwritten without being freed, so the caller must already have released
    // this map's storage. Starting from zero also makes grow allocate a new array with nothing to
    // move.
    data_ = nullptr;
    size_ = capacity_ = 0;
    ownsData_ = false;
    if (o.size_ > 0) {
        grow(o.size_);
        std::uninitialized_move_n(o.data_, o.size_, data_);
        size_ = o.size_;
        // Moved-from entries are still live objects and must be destroyed; afterwards o is empty
        // but can go on using its inline room.
        o.destroyEntries();
    }
}

void Map::reserve(std::size_t n) {
    if (n > capacity_) grow(n);
}

void Map::grow(std::size_t atLeast) {
    // Doubling keeps repeated appends cheap, and the minimum is 4: asking for 5 at capacity 4
    // gives 8, while reserve(11) on an empty map gives exactly 11.
    const std::size_t capacity = std::max({atLeast, capacity_ * 2, std::size_t(4)});
    auto* fresh = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
    std::uninitialized_move_n(data_, size_, fresh);
    // Pointers and references into the old array, such as those from find and get, end here.
    // Positions do not change, so an index stays valid.
    std::destroy_n(data_, size_);
    // Inline room is only abandoned; it goes away with the shared block.
    if (ownsData_) ::operator delete(static_cast<void*>(data_));
    data_ = fresh;
    capacity_ = capacity;
    ownsData_ = true;
}

void Map::dropIndex() { index_.reset(); }

std::ptrdiff_t Map::indexOf(std::string_view key) const {
    if (size_ < kIndexThreshold) {
        for (std::size_t i = 0; i < size_; ++i) {
            const Value& k = data_[i].first;
            if (k.isString() && k.asString() == key) return std::ptrdiff_t(i);
        }
        return -1;
    }
    if (!index_) {
        index_.reset(new Index);
        index_->positions.reserve(size_);
        for (std::size_t i = 0; i < size_; ++i)
            if (data_[i].first.isString()) index_->positions[std::string(data_[i].first.asString())] = i;
    }
    auto it = index_->positions.find(std::string(key));
    return it == index_->positions.end() ? -1 : std::ptrdiff_t(it->second);
}

std::ptrdiff_t Map::indexOf(const Value& key) const {
    if (key.isString()) return indexOf(key.asString());
    for (std::size_t i = 0; i < size_; ++i)
        if (data_[i].first == key) return std::ptrdiff_t(i);
    return -1;
}

// The pointer refers into the entry array and holds only until an entry is removed or the array
// grows or is cleared.
const Value* Map::find(const Value& key) const {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &data_[std::size_t(i)].second;
}
Value* Map::find(const Value& key) {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &data_[std::size_t(i)].second;
}
const Value* Map::find(std::string_view key) const {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &data_[std::size_t(i)].second;
}
Value* Map::find(std::string_view key) {
    auto i = indexOf(key);
    return i < 0 ? nullptr : &data_[std::size_t(i)].second;
}
const Value& Map::get(std::string_view key) const {
    const Value* v = find(key);
    // A missing key and a stored nil look the same here; find tells them apart.
    return v ? *v : Value::nil();
}
const Value& Map::get(const Value& key) const {
    const Value* v = find(key);
    return v ? *v : Value::nil();
}

void Map::set(Value key, Value value) {
    // An existing entry keeps its place and its key object, so the index needs no update.
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    append(std::move(key), std::move(value));
}

// Skips the lookup that set makes, so the caller has to know that the key is new.
void Map::append(Value key, Value value) { emplace(std::move(key), std::move(value)); }

void Map::indexAppended() {
    const Value& key = data_[size_ - 1].first;
    if (key.isString()) index_->positions[std::string(key.asString())] = size_ - 1;
}

// Returns the removed value, or a default-constructed Value if the key is not there. The remaining
// entries keep their order, which costs a shift of everything behind the gap.
Value Map::remove(const Value& key) {
    auto i = indexOf(key);
    if (i < 0) return {};
    // Taken out first because the shift overwrites this slot. Removing position 1 of 4 moves
    // entries 2 and 3 down by one, then destroys the leftover slot 3.
    Value out = std::move(data_[std::size_t(i)].second);
    std::move(data_ + i + 1, data_ + size_, data_ + i);
    std::destroy_at(data_ + size_ - 1);
    --size_;
    // Positions behind the gap are now one too high in the index; the next string lookup that
    // needs one builds it anew.
    dropIndex();
    return out;
}

// Keeps the array and its capacity for refilling; only entries and index go.
void Map::clear() {
    destroyEntries();
    dropIndex();
}

// Compares entries position by position, so the same pairs in another order are unequal, in line
// with Value::hash.
bool Map::operator==(const Map& o) const {
    if (size_ != o.size_) return false;
    for (std::size_t i = 0; i < size_; ++i)
        if (!(data_[i].first == o.data_[i].first) || !(data_[i].second == o.data_[i].second)) return false;
    return true;
}

}  // namespace korvel
