/*
 * Drives the event through its public calls and checks what listeners recorded, mostly in strings
 * or counters captured by reference. Several tests change the list from inside a running listener,
 * where removals only mark entries and the list is compacted when the raise ends. The last test
 * needs a running scene, because a bound listener's life follows its component.
 */
#include "engine/core/Event.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class Listener : public Component
{
public:
    std::vector<int> heard;
    void OnHeard(int value) { heard.push_back(value); }
};
} // namespace

TEST(EventTest, RaisesInOrderAndEmptyRaiseDoesNothing)
{
    Event<int> event;
    event.Raise(1);
    EXPECT_FALSE(event.HasListeners());
    std::vector<std::string> calls;
    event.Add([&](int value) { calls.push_back("a" + std::to_string(value)); });
    event.Add([&](int value) { calls.push_back("b" + std::to_string(value)); });
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST(EventTest, RemovalDuringARaiseSkipsTheUnreachedAndAdditionsWait)
{
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference, and filled in below,
    // before the raise reads it.
    Event<>::ListenerId second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Raise();
    // The first listener adds another one on this raise too, but that one waits as before, so
    // "added" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AListenerMayRemoveItselfWhileRunning)
{
    Event<> event;
    int calls = 0;
    Event<>::ListenerId self = 0;
    self = event.Add([&] {
        event.Remove(self);
        event.Add([] {}); // may move the list under the running listener
        ++calls;
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, AThrowingListenerReachesTheRaiserAndLeavesTheEventUsable)
{
    Event<> event;
    int after = 0;
    event.Add([] { throw std::runtime_error("bad listener"); });
    event.Add([&] { ++after; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Clear();
    event.Add([&] { ++after; });
    event.Raise();
    // The throw ended the first raise before the counting listener was reached, so the single
    // count comes from the listener added after Clear.
    EXPECT_EQ(after, 1);
}

TEST(EventTest, ComponentListenersLeaveWhenDestroyedAndMemberFormRemoves)
{
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Ear");
    Listener& kept = object.AddComponent<Listener>();
    Listener& doomed = object.AddComponent<Listener>();
    Event<int> event;
    event.Add(kept, &Listener::OnHeard);
    event.Add(doomed, &Listener::OnHeard);
    event.Raise(1);

    Object::Destroy(doomed);
    // Stepped before the next raise, so that the destruction has taken effect by then.
    runner.Step();
    event.Raise(2); // would call into freed memory if the listener had stayed
    EXPECT_EQ(kept.heard, (std::vector<int>{1, 2}));

    // Matched by object and method, so no id had to be kept from Add.
    event.Remove(kept, &Listener::OnHeard);
    EXPECT_FALSE(event.HasListeners());
}
