// Multicast events with subscription tokens, and the action type used for callbacks.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
using Action = std::function<void(Args...)>;

template <class... Args>
class Event {
public:
    using Token = int;

    Token Subscribe(std::function<void(Args...)> handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    // Listener-style names for UI callbacks (a button's onClick).
    Token AddListener(std::function<void(Args...)> handler) { return Subscribe(std::move(handler)); }
    void RemoveListener(Token token) { Unsubscribe(token); }
    void RemoveAllListeners() { Clear(); }
    void Clear() { handlers_.clear(); }

    // Calls every handler in subscription order; handlers may subscribe or unsubscribe meanwhile.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& e : snapshot)
            if (Contains(e.token)) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> handler;
    };
    bool Contains(Token token) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [token](const Entry& e) { return e.token == token; });
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
