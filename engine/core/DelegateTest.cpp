#include "engine/core/Delegate.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Holder : public Component
{
public:
    std::vector<int> heard;
    void OnHit(int damage) { heard.push_back(damage); }
};
} // namespace

TEST(DelegateTest, AssigningReplacesAndAnUnsetOneCallsNothing)
{
    Delegate<int> hit;
    std::vector<std::string> calls;
    hit.Invoke(1); // nothing set: nothing happens

    hit.Set([&](int damage) { calls.push_back("first " + std::to_string(damage)); });
    hit.Set([&](int damage) { calls.push_back("second " + std::to_string(damage)); });
    hit.Invoke(2);
    hit.Clear();
    hit.Invoke(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"second 2"}));
    EXPECT_FALSE(hit.IsSet());
}

TEST(DelegateTest, ADestroyedHolderIsNeverCalledBack)
{
    HeadlessRunner runner;
    Holder& holder = runner.GetScene().CreateGameObject("Hand").AddComponent<Holder>();
    Delegate<int> hit;
    hit.Set(holder, &Holder::OnHit);
    hit.Invoke(5);
    EXPECT_EQ(holder.heard, (std::vector<int>{5}));

    Object::Destroy(holder.GetGameObject());
    runner.Step();

    EXPECT_FALSE(hit.IsSet());
    hit.Invoke(6); // would reach freed memory if the binding had stayed
}

TEST(DelegateTest, AHandlerMayReplaceItselfWhileRunning)
{
    Delegate<> ring;
    std::vector<std::string> calls;
    std::string label = "first";
    ring.Set([&, label] {
        ring.Set([&] { calls.push_back("second"); });
        calls.push_back(label); // its own captures must still be alive here
    });

    ring.Invoke();
    ring.Invoke();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}
