#pragma once
// A multicast event: handlers are added and removed by the id Add returns. Invoking walks a snapshot, so a
// handler may add or remove handlers (itself included) while the event runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint32_t;

    Id Add(Handler handler) {
        handlers_.push_back({++lastId_, std::make_shared<Handler>(std::move(handler))});
        return lastId_;
    }

    bool Remove(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id != id) continue;
            handlers_.erase(it);
            return true;
        }
        return false;
    }

    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot)
            if (Contains(entry.id)) (*entry.handler)(args...);
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };

    bool Contains(Id id) const {
        for (const auto& e : handlers_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};
