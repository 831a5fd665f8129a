/*
 * Tests how long event handlers live. Subscribe returns a token that may be ignored, leaving the
 * handler in place, or turned into a Subscription that removes the handler when it ends. Handlers
 * append to a log, and comparing the whole log shows both which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

using namespace engine;

namespace {

// Two events and a log of which handler ran.
struct Events {
    Event<int> first;
    Event<int> second;
    std::vector<std::string> calls;
    // The handler keeps a pointer to this object, so an Events must stay where it is while its
    // handlers can run.
    auto Record(const std::string& name) {
        return [this, name](int value) { calls.push_back(name + " " + std::to_string(value)); };
    }
};

TEST(EventTest, ADroppedTokenKeepsTheHandlerAndASubscriptionEndsItWithItsOwner) {
    Events e;
    e.first.Subscribe(e.Record("dropped"));
    {
        Subscription kept = e.first.Subscribe(e.Record("kept"));
        e.first.Invoke(1);
    }
    e.first.Invoke(2);
    EXPECT_EQ(e.calls, (std::vector<std::string>{"dropped 1", "kept 1", "dropped 2"}));
}

TEST(EventTest, MovingASubscriptionKeepsOneHandlerAndAssigningAnewEndsTheOld) {
    Events e;
    Subscription owner;
    {
        Subscription first = e.first.Subscribe(e.Record("a"));
        owner = std::move(first);
    }  // the moved-from subscription unsubscribes nothing
    e.first.Invoke(1);
    // Assigning over a live subscription ends handler "a", so the second Invoke logs only "b 2".
    owner = e.first.Subscribe(e.Record("b"));
    e.first.Invoke(2);
    Subscription taken(std::move(owner));
    // Resetting the moved-from owner must leave the handler alone, as "b 3" in the log proves.
    owner.Reset();
    EXPECT_FALSE(owner);
    EXPECT_TRUE(taken);
    e.first.Invoke(3);
    taken.Reset();
    EXPECT_FALSE(taken);
    e.first.Invoke(4);
    EXPECT_EQ(e.calls, (std::vector<std::string>{"a 1", "b 2", "b 3"}));
}

TEST(EventTest, ATokenOfOneEventTakesNoHandlerOfAnother) {
    Events e;
    const auto firstToken = e.first.Subscribe(e.Record("first"));
    const auto secondToken = e.second.Subscribe(e.Record("second"));
    // Both tokens are the first of their event, so a token known only by a count within its event
    // would wrongly match here.
    e.second.Unsubscribe(firstToken);
    e.second.Invoke(1);
    e.first.Unsubscribe(firstToken);
    e.first.Invoke(2);
    secondToken.Unsubscribe();
    e.second.Invoke(3);
    EXPECT_EQ(e.calls, (std::vector<std::string>{"second 1"}));
}

TEST(EventTest, ASubscriptionOrTokenThatOutlivesItsEventDoesNothing) {
    std::vector<int> seen;
    Subscription outliving;
    SubscriptionToken token;
    {
        Event<int> event;
        outliving = event.Subscribe([&seen](int v) { seen.push_back(v); });
        // Logs the negated value to tell the two handlers apart.
        token = event.Subscribe([&seen](int v) { seen.push_back(-v); });
        event.Invoke(1);
    }
    // The event is destroyed by now, so both calls must end without touching it.
    token.Unsubscribe();
    outliving.Reset();
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
}

TEST(EventTest, AHandlerMayEndItsOwnAndALaterSubscriptionWhileNotified) {
    Events e;
    Subscription self, later;
    self = e.first.Subscribe([&](int v) {
        e.calls.push_back("self " + std::to_string(v));
        self.Reset();
        // later has not run yet in this Invoke, and ending it now must keep it from being called
        // in the same round.
        later.Reset();
    });
    later = e.first.Subscribe(e.Record("later"));
    e.first.Invoke(1);
    e.first.Invoke(2);
    EXPECT_EQ(e.calls, (std::vector<std::string>{"self 1"}));
}

}  // namespace
