/*
 * Checks the order in which component hooks run, by stepping whole frames through a HeadlessRunner
 * and comparing a flat text log with the expected sequence. Recorder components append one line
 * per hook to the shared hookLog, and an action tied to one hook lets a test activate, disable or
 * destroy objects in the middle of a pass. A typical test builds objects with Make, clears the log
 * once setup hooks would clutter it, then steps and compares. The last tests look at the logged
 * errors and the size of the update schedule instead. The log is global, so the fixture empties it
 * before each test.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookSchedule.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> hookLog;

// Writes "<object>.<hook>" for every hook, and runs an optional action inside one chosen hook.
class Recorder : public Component
{
public:
    // Must be the bare hook name, such as "OnUpdate", not the "First.OnUpdate" form that goes into
    // the log.
    std::string onHook; // the hook that runs `action`
    std::function<void(Recorder&)> action;
    // Tests set this while the object is still inactive, before the activation batch that sorts by
    // it runs.
    int priority = 0;

    int GetExecutionPriority() const override { return priority; }

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override
    {
        Record("OnEnable");
        activeInHierarchyAtEnable = GetGameObject().IsActiveInHierarchy();
    }
    void OnStart() override { Record("OnStart"); }
    void OnFixedUpdate() override { Record("OnFixedUpdate"); }
    void OnUpdate() override { Record("OnUpdate"); }
    void OnLateUpdate() override { Record("OnLateUpdate"); }
    void OnDisable() override
    {
        Record("OnDisable");
        activeInHierarchyAtDisable = GetGameObject().IsActiveInHierarchy();
    }
    void OnDestroy() override { Record("OnDestroy"); }

public:
    // Starts false, so a check for true also proves that OnEnable ran.
    bool activeInHierarchyAtEnable = false;
    // Starts true, so the deactivation test's checks for false hold only if OnDisable ran and saw
    // the object already inactive.
    bool activeInHierarchyAtDisable = true;

private:
    void Record(const char* hook)
    {
        // The line is written before the action runs, so hooks the action sets off appear after
        // their cause: "First.OnUpdate", then "Second.OnDisable".
        hookLog.push_back(GetName() + "." + hook);
        if (action && onHook == hook)
        {
            auto run = std::move(action); // once
            run(*this);
        }
    }
};

// A component that overrides nothing the loop schedules.
class Idle : public Component
{
};

// Its override calls Component's empty hook from its second frame on: plainly not idle.
class BaseCaller : public Component
{
public:
    int updates = 0;

protected:
    void OnUpdate() override
    {
        if (++updates > 1)
            Component::OnUpdate();
    }
};

class Thrower : public Component
{
protected:
    void OnUpdate() override { throw std::runtime_error("no fuel"); }
};

class LifecycleTest : public testing::Test
{
protected:
    void SetUp() override { hookLog.clear(); }

    // The object is switched off before it gets its parent, so it joins the hierarchy already
    // inactive. Components are added by the caller afterwards, which means an active object runs
    // their first hooks during AddComponent.
    GameObject& Make(const std::string& name, Transform* parent = nullptr, bool active = true)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        if (!active)
            object.SetActive(false);
        if (parent)
            object.GetTransform().SetParent(parent, false);
        return object;
    }

    // A new runner for each test, built before SetUp clears the log, so no objects carry over from
    // one test to the next.
    HeadlessRunner runner;
};

} // namespace

using Hooks = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeEveryStepHook)
{
    // On an active object OnCreate and OnEnable have run by the time AddComponent returns; OnStart
    // waits for the next step.
    Make("A").AddComponent<Recorder>();
    EXPECT_EQ(hookLog, (Hooks{"A.OnCreate", "A.OnEnable"}));
    runner.Step(0.02f);
    EXPECT_EQ(hookLog, (Hooks{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnFixedUpdate", "A.OnUpdate",
                              "A.OnLateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivatedThenWholeSubtreeInPreOrder)
{
    GameObject& root = Make("Root", nullptr, false);
    GameObject& child = Make("Child", &root.GetTransform());
    GameObject& grandchild = Make("Grandchild", &child.GetTransform());
    GameObject& sibling = Make("Sibling", &root.GetTransform());
    // Recorders are attached in an order unlike the pre-order expected below, so the result can't
    // come from attach order by accident.
    for (GameObject* object : {&grandchild, &sibling, &child, &root})
        object->AddComponent<Recorder>();
    runner.Step(0.02f);
    EXPECT_TRUE(hookLog.empty());

    root.SetActive(true);

    EXPECT_EQ(hookLog,
              (Hooks{"Root.OnCreate", "Root.OnEnable", "Child.OnCreate", "Child.OnEnable",
                     "Grandchild.OnCreate", "Grandchild.OnEnable", "Sibling.OnCreate", "Sibling.OnEnable"}));
    EXPECT_TRUE(grandchild.GetComponent<Recorder>()->activeInHierarchyAtEnable);
}

TEST_F(LifecycleTest, DeactivationDisablesInPreOrderWithHierarchyAlreadyInactive)
{
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root.GetTransform());
    Recorder& rootRecorder = root.AddComponent<Recorder>();
    Recorder& childRecorder = child.AddComponent<Recorder>();
    // Drops the OnCreate and OnEnable lines from setup, leaving only what the deactivation writes.
    hookLog.clear();

    root.SetActive(false);

    EXPECT_EQ(hookLog, (Hooks{"Root.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(rootRecorder.activeInHierarchyAtDisable);
    EXPECT_FALSE(childRecorder.activeInHierarchyAtDisable);
    // Deactivating the root leaves the child's own flag alone; only its state in the hierarchy
    // changes, which is why the child comes back when the root does.
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());

    hookLog.clear();
    // Disabling a component whose object is already inactive writes nothing: OnDisable ran when
    // the root went inactive, and the log below holds a single line.
    childRecorder.SetEnabled(false);
    root.SetActive(true);
    EXPECT_EQ(hookLog, (Hooks{"Root.OnEnable"})) << "created once; a disabled component is not enabled";
}

TEST_F(LifecycleTest, ComponentDisableKeepsObjectActive)
{
    Recorder& recorder = Make("A").AddComponent<Recorder>();
    recorder.SetEnabled(false);
    EXPECT_TRUE(recorder.activeInHierarchyAtDisable);
    runner.Step(0.02f);
    EXPECT_EQ(hookLog, (Hooks{"A.OnCreate", "A.OnEnable", "A.OnDisable"})) << "no OnStart while disabled";
    hookLog.clear();
    // Enabling again repeats OnEnable but not OnCreate. The start that was held back while
    // disabled now comes in the next step, ahead of OnFixedUpdate.
    recorder.SetEnabled(true);
    runner.Step(0.02f);
    EXPECT_EQ(hookLog, (Hooks{"A.OnEnable", "A.OnStart", "A.OnFixedUpdate", "A.OnUpdate", "A.OnLateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    GameObject& doomed = Make("Doomed");
    // The child's recorder is attached before the parent's, yet the parent's hooks come first
    // below. The whole subtree gets OnDisable before any of it gets OnDestroy.
    Make("Child", &doomed.GetTransform()).AddComponent<Recorder>();
    doomed.AddComponent<Recorder>();
    runner.Step(0.02f);
    // A Ref shows both stages: it still gives the object after Destroy and gives null once the
    // frame's end has destroyed it.
    Ref<GameObject> handle = doomed;
    hookLog.clear();

    Object::Destroy(doomed);

    EXPECT_EQ(handle.Get(), &doomed) << "readable until the end of the frame";
    EXPECT_TRUE(doomed.IsDestroyed());
    EXPECT_EQ(runner.GetScene().Find("Doomed"), nullptr) << "searches skip it at once";
    EXPECT_TRUE(hookLog.empty());
    runner.Step(0.02f);
    EXPECT_EQ(hookLog, (Hooks{"Doomed.OnDisable", "Child.OnDisable", "Doomed.OnDestroy", "Child.OnDestroy"}))
        << "no step hooks after Destroy, then disable and destroy at the end";
    EXPECT_EQ(handle.Get(), nullptr);
}

// Components configured on an inactive object, then activated: the way to act inside OnCreate.
TEST_F(LifecycleTest, DestroySelfInsideOnCreateGetsOnlyOnDestroy)
{
    GameObject& object = Make("Second", nullptr, false);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.onHook = "OnCreate";
    // Destroying the object here cancels the OnEnable that would follow in the same batch. Since
    // the component was never enabled, it gets no OnDisable either, and OnDestroy comes at the end
    // of the step.
    recorder.action = [](Recorder& self) { Object::Destroy(self.GetGameObject()); };

    object.SetActive(true);
    runner.Step(0.02f);

    EXPECT_EQ(hookLog, (Hooks{"Second.OnCreate", "Second.OnDestroy"}));
}

// Lower priorities run first, so the child at -5 goes ahead of its own parent at 5. The two
// recorders on Root tie at 5, and one finishes both OnCreate and OnEnable before the other begins.
TEST_F(LifecycleTest, BatchRunsByPriorityThenPreOrderWithCreateAndEnableInterleaved)
{
    GameObject& root = Make("Root", nullptr, false);
    GameObject& child = Make("Child", &root.GetTransform());
    root.AddComponent<Recorder>().priority = 5;
    child.AddComponent<Recorder>().priority = -5;
    Recorder& late = root.AddComponent<Recorder>();
    late.priority = 5;
    root.SetActive(true);
    EXPECT_EQ(hookLog, (Hooks{"Child.OnCreate", "Child.OnEnable", "Root.OnCreate", "Root.OnEnable",
                              "Root.OnCreate", "Root.OnEnable"}));
}

TEST_F(LifecycleTest, PassWalksASnapshot)
{
    GameObject& first = Make("First");
    GameObject& second = Make("Second");
    Recorder& a = first.AddComponent<Recorder>();
    Recorder& b = second.AddComponent<Recorder>();
    runner.Step(0.02f);
    hookLog.clear();

    // During OnUpdate the first disables the second and adds a third: neither gets this OnUpdate.
    a.onHook = "OnUpdate";
    // The captured locals outlive the action, because it runs inside the next Step of this same
    // test.
    a.action = [&](Recorder&) {
        b.SetEnabled(false);
        Make("Third").AddComponent<Recorder>();
    };
    runner.Step(0.02f);

    EXPECT_EQ(hookLog, (Hooks{"First.OnFixedUpdate", "Second.OnFixedUpdate", "First.OnUpdate",
                              "Second.OnDisable", "Third.OnCreate", "Third.OnEnable", "First.OnLateUpdate"}))
        << "the newcomer waits for its OnStart at the next start point";
    hookLog.clear();
    // Third starts before the fixed update and then takes part in every pass, behind First. Second
    // stays out, as it is still disabled.
    runner.Step(0.02f);
    EXPECT_EQ(hookLog, (Hooks{"Third.OnStart", "First.OnFixedUpdate", "Third.OnFixedUpdate", "First.OnUpdate",
                              "Third.OnUpdate", "First.OnLateUpdate", "Third.OnLateUpdate"}));
}

TEST_F(LifecycleTest, ActivationInsideAHookCompletesBeforeTheCallReturns)
{
    GameObject& pooled = Make("Pooled", nullptr, false);
    pooled.AddComponent<Recorder>();
    Recorder& owner = Make("Owner").AddComponent<Recorder>();
    runner.Step(0.02f);
    hookLog.clear();
    // Read before the activation so that the check at the end shows exactly one increase for one
    // SetActive(true).
    uint32_t serial = pooled.GetActivationSerial();

    owner.onHook = "OnUpdate";
    owner.action = [&](Recorder&) {
        // Pooled is created and enabled inside this call, so its two lines come before "after
        // SetActive". It gets no OnLateUpdate in this frame because it hasn't started yet.
        pooled.SetActive(true);
        hookLog.push_back("after SetActive");
    };
    runner.Step(0.02f);

    EXPECT_EQ(hookLog, (Hooks{"Owner.OnFixedUpdate", "Owner.OnUpdate", "Pooled.OnCreate", "Pooled.OnEnable",
                              "after SetActive", "Owner.OnLateUpdate"}));
    EXPECT_EQ(pooled.GetActivationSerial(), serial + 1);
}

TEST_F(LifecycleTest, HookExceptionIsLoggedWithNamesAndTheFrameGoesOn)
{
    LogCapture capture;
    Make("Car").AddComponent<Thrower>();
    Make("Other").AddComponent<Recorder>();
    runner.Step(0.02f);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "OnUpdate of (anonymous namespace)::Thrower on 'Car': no fuel"));
    // OnLateUpdate runs in a later pass than the OnUpdate that threw, so finding it shows that the
    // rest of the frame still ran.
    EXPECT_NE(std::find(hookLog.begin(), hookLog.end(), "Other.OnLateUpdate"), hookLog.end());
}

TEST_F(LifecycleTest, IdleComponentsLeaveThePassesAfterOneProbe)
{
    // The 100 idle components and the one Recorder share the first step; afterwards only the
    // Recorder is left in the update schedule, hence a count of 1.
    for (int i = 0; i < 100; ++i)
        Make("Idle").AddComponent<Idle>();
    Make("Busy").AddComponent<Recorder>();
    runner.Step(0.02f);
    EXPECT_EQ(RuntimeInternal::GetSchedule(runner.GetRuntime(), ScheduledHook::Update).Count(), 1u);
    Make("Idle").AddComponent<Idle>();
    runner.Step(0.02f);
    EXPECT_EQ(RuntimeInternal::GetSchedule(runner.GetRuntime(), ScheduledHook::Update).Count(), 1u)
        << "a known idle class is not added";
}

// The probe must not take a class whose override it has seen run for an idle one: the class keeps
// its updates, and the call to the base is logged once, by class and hook.
TEST_F(LifecycleTest, AnOverrideCallingTheEmptyHookIsLoggedAndKeepsUpdating)
{
    BaseCaller& first = Make("First").AddComponent<BaseCaller>();
    BaseCaller& second = Make("Second").AddComponent<BaseCaller>();
    LogCapture capture;

    // Over four frames each instance calls the base hook in frames 2, 3 and 4. Those six calls
    // yield one logged error, and both counters still reach 4.
    runner.Step(4, 0.02f);

    EXPECT_EQ(first.updates, 4);
    EXPECT_EQ(second.updates, 4);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "BaseCaller's OnUpdate called Component's empty OnUpdate"));
}
