#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// Contact hooks pass over the classes that leave a hook alone, learned from their first call.
// Whatever happens to the receivers between two steps, or during one, each step must still reach
// exactly the enabled components that use the hook.
namespace
{
class StayCounter : public Component
{
public:
    std::shared_ptr<int> stays = std::make_shared<int>(0); // readable after the counter is gone
    std::function<void(Collider&)> onStay;

protected:
    void OnTriggerStay(Collider& other) override
    {
        ++*stays;
        if (onStay)
            onStay(other);
    }
};

// Sits beside the counters and uses no contact hook.
class Bystander : public Component
{
};

// Its override calls Component's empty hook from its second stay on.
class LateBaseCaller : public Component
{
public:
    int stays = 0;

protected:
    void OnTriggerStay(Collider& other) override
    {
        if (++stays > 1)
            Component::OnTriggerStay(other);
    }
};

// A trigger zone holding two counters among bystanders, and a ball resting inside it.
class ContactHookReceiversTest : public testing::Test
{
protected:
    ContactHookReceiversTest()
    {
        zone = &MakeBox(runner, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->SetTrigger(true);
        zone->AddComponent<Bystander>();
        earlier = &zone->AddComponent<StayCounter>();
        zone->AddComponent<Bystander>();
        watched = &zone->AddComponent<StayCounter>();
        GameObject& ball = MakeBall(runner, "Ball", {0, 0, 0}, 0.3f);
        ball.AddComponent<Rigidbody>().SetUseGravity(false);
        ball.AddComponent<Bystander>();
        runner.StepPhysics(2); // the enter, then a first stay each
    }

    HeadlessRunner runner;
    GameObject* zone = nullptr;
    StayCounter* earlier = nullptr;
    StayCounter* watched = nullptr;
};

struct Receivers
{
    GameObject& zone;
    StayCounter& earlier;
    StayCounter*& watched; // a case may watch another counter
};

struct ReceiverCase
{
    const char* name;
    std::function<void(Receivers&)> before;  // the first of two steps
    std::function<void(Receivers&)> between; // the two steps
    int stays;                               // the watched counter's, over the two steps
    int earlierStays = 2;
};

// Both counters off: the zone has no receiver left for a step.
void Silence(Receivers& r)
{
    r.earlier.SetEnabled(false);
    r.watched->SetEnabled(false);
}

class ContactHookReceivers : public ContactHookReceiversTest, public testing::WithParamInterface<ReceiverCase>
{
};

const ReceiverCase ReceiverCases[] = {
    {"Kept", {}, {}, 2},
    {"AddedBeforeTheSteps", [](Receivers& r) { r.watched = &r.zone.AddComponent<StayCounter>(); }, {}, 2},
    {"AddedBetweenTheSteps", {}, [](Receivers& r) { r.watched = &r.zone.AddComponent<StayCounter>(); }, 1},
    {"Disabled", [](Receivers& r) { r.watched->SetEnabled(false); }, {}, 0},
    {"DisabledForOneStep",
     [](Receivers& r) { r.watched->SetEnabled(false); },
     [](Receivers& r) { r.watched->SetEnabled(true); },
     1},
    {"EnabledForOneStep",
     {},
     [](Receivers& r) { r.watched->SetEnabled(false); },
     1},
    {"Destroyed", [](Receivers& r) { Object::Destroy(*r.watched); }, {}, 0},
    // A step without any receiver, then one comes: the zone must not go on as one nobody hears.
    {"EnabledAfterAStepWithoutReceivers", Silence, [](Receivers& r) { r.watched->SetEnabled(true); }, 1, 0},
    {"AddedAfterAStepWithoutReceivers",
     Silence,
     [](Receivers& r) { r.watched = &r.zone.AddComponent<StayCounter>(); },
     1,
     0},
    {"DisabledByAnEarlierReceiverDuringTheStay",
     [](Receivers& r) { r.earlier.onStay = [&r](Collider&) { r.watched->SetEnabled(false); }; },
     {},
     0},
    {"DestroyedByAnEarlierReceiverDuringTheStay",
     [](Receivers& r) {
         // Once only: by the next step the counter is gone, and asking it again would read freed memory.
         r.earlier.onStay = [&r, destroyed = false](Collider&) mutable {
             if (!std::exchange(destroyed, true))
                 Object::Destroy(*r.watched);
         };
     },
     {},
     0},
    // The earlier counter delivers a hook to an object of bystanders: their reports belong to that
    // delivery, not to the counter that made it.
    {"AReceiverDeliveringToBystandersKeepsItsHook",
     [](Receivers& r) {
         GameObject& idle = r.zone.GetScene().CreateGameObject("Idle");
         idle.AddComponent<Bystander>();
         r.earlier.onStay = [&idle](Collider& other) { ComponentHooks::TriggerStay(idle, other); };
         r.watched = &r.earlier;
     },
     {},
     2},
};
} // namespace

TEST_P(ContactHookReceivers, EachStepReachesTheEnabledReceiversOfTheMoment)
{
    LogCapture capture;
    Receivers receivers{*zone, *earlier, watched};
    const int earlierStart = *earlier->stays;
    std::shared_ptr<int> stays;
    int start = 0;
    auto run = [&](const std::function<void(Receivers&)>& change) {
        StayCounter* was = watched;
        if (change)
            change(receivers);
        if (!stays || watched != was)
        {
            stays = watched->stays;
            start = *stays;
        }
    };
    run(GetParam().before);
    runner.StepPhysics();
    run(GetParam().between);
    runner.StepPhysics();
    EXPECT_EQ(*stays - start, GetParam().stays);
    EXPECT_EQ(*earlier->stays - earlierStart, GetParam().earlierStays);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactHookReceivers, testing::ValuesIn(ReceiverCases),
                         [](const testing::TestParamInfo<ReceiverCase>& info) { return info.param.name; });

// The probe must not take a class whose override it has seen run for one that leaves the hook
// alone: it keeps its stays, and the call to the base is logged once, by class and hook.
TEST_F(ContactHookReceiversTest, AnOverrideCallingTheEmptyHookIsLoggedAndKeepsItsStays)
{
    LateBaseCaller& first = zone->AddComponent<LateBaseCaller>();
    LateBaseCaller& second = zone->AddComponent<LateBaseCaller>();
    LogCapture capture;

    runner.StepPhysics(4);

    EXPECT_EQ(first.stays, 4);
    EXPECT_EQ(second.stays, 4);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "LateBaseCaller's OnTriggerStay called Component's empty OnTriggerStay"));
}
