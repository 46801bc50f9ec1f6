// The listener pattern used by the session and the routing objects: listeners subscribe and are called,
// in subscription order, by notifyListeners(). A listener may remove itself (or others) while called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvel {

class ChangeNotifier {
public:
    using Listener = std::function<void()>;
    using Id = std::uint64_t;

    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;
    virtual ~ChangeNotifier() = default;

    Id addListener(Listener listener) {
        const Id id = ++lastId_;
        listeners_->push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void removeListener(Id id) {
        auto& v = *listeners_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->first == id) {
                v.erase(it);
                return;
            }
    }
    std::size_t listenerCount() const { return listeners_->size(); }
    bool hasListeners() const { return !listeners_->empty(); }

    void notifyListeners() {
        // Work on a snapshot; skip listeners removed while notifying.
        const auto keep = listeners_;
        const std::vector<std::pair<Id, std::shared_ptr<Listener>>> snapshot = *keep;
        for (const auto& [id, fn] : snapshot) {
            bool stillThere = false;
            for (const auto& e : *keep)
                if (e.first == id) {
                    stillThere = true;
                    break;
                }
            if (stillThere) (*fn)();
        }
    }

protected:
    void disposeListeners() { listeners_->clear(); }

private:
    std::shared_ptr<std::vector<std::pair<Id, std::shared_ptr<Listener>>>> listeners_ =
        std::make_shared<std::vector<std::pair<Id, std::shared_ptr<Listener>>>>();
    Id lastId_ = 0;
};

}  // namespace korvel
