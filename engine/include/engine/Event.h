// Multicast events with subscription tokens, the subscription that ends with its owner, and the action type
// used for callbacks.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
using Action = std::function<void(Args...)>;

namespace detail {
// The part of an event's handler list a token needs to take one handler out, whatever the event's arguments.
class HandlerRemover {
public:
    virtual void Remove(int id) = 0;

protected:
    ~HandlerRemover() = default;
};
}  // namespace detail

// Names one handler of one event. Copyable and free to drop: dropping it keeps the handler for the event's life.
class SubscriptionToken {
public:
    SubscriptionToken() = default;
    SubscriptionToken(std::weak_ptr<detail::HandlerRemover> list, int id) : list_(std::move(list)), id_(id) {}
    // Takes the handler out of its event; does nothing once the event is gone.
    void Unsubscribe() const {
        if (auto list = list_.lock()) list->Remove(id_);
    }
    bool Refers(const void* list) const { return list_.lock().get() == list; }
    int Id() const { return id_; }

private:
    std::weak_ptr<detail::HandlerRemover> list_;
    int id_ = 0;
};

// Owns one handler: unsubscribes when destroyed, reset or assigned anew. Safe to outlive its event.
class Subscription {
public:
    Subscription() = default;
    // Implicit, so that `subscription_ = event.Subscribe(...)` keeps the handler exactly as long as the owner.
    Subscription(SubscriptionToken token) : token_(std::move(token)), active_(true) {}
    Subscription(Subscription&& other) noexcept
        : token_(std::move(other.token_)), active_(std::exchange(other.active_, false)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            token_ = std::move(other.token_);
            active_ = std::exchange(other.active_, false);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; the subscription then holds nothing.
    void Reset() {
        if (std::exchange(active_, false)) token_.Unsubscribe();
        token_ = {};
    }
    explicit operator bool() const { return active_; }

private:
    SubscriptionToken token_;
    bool active_ = false;
};

template <class... Args>
class Event {
public:
    using Token = SubscriptionToken;

    Event() = default;
    // Tokens and subscriptions name this event's own list: a copy would leave them pointing at the original.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Subscribe(std::function<void(Args...)> handler) {
        if (!list_) list_ = std::make_shared<HandlerList>();
        list_->entries.push_back({++list_->lastId, std::move(handler)});
        return Token(list_, list_->lastId);
    }
    void Unsubscribe(const Token& token) {
        if (list_ && token.Refers(list_.get())) list_->Remove(token.Id());
    }
    bool HasSubscribers() const { return list_ && !list_->entries.empty(); }
    void Clear() {
        if (list_) list_->entries.clear();
    }

    // Calls every handler in subscription order; handlers may subscribe or unsubscribe meanwhile.
    void Invoke(Args... args) const {
        if (!list_) return;
        auto list = list_;  // kept alive should a handler destroy the event
        auto snapshot = list->entries;
        for (const auto& e : snapshot)
            if (list->Contains(e.id)) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> handler;
    };
    struct HandlerList final : detail::HandlerRemover {
        void Remove(int id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(int id) const {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }
        std::vector<Entry> entries;
        int lastId = 0;
    };
    std::shared_ptr<HandlerList> list_;
};

}  // namespace engine
