#include "engine/animation/AnimatorSystem.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HostCallbacks.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> order;

Routine TraceEach(std::function<WaitAwaiter()> wait, const char* label)
{
    while (true)
    {
        co_await wait();
        order.push_back(label);
    }
}

class Doomed : public Component
{
protected:
    void OnDestroy() override { order.push_back("OnDestroy"); }
};

// Writes each hook it gets; in its first OnLateUpdate it destroys the doomed object and asks for a
// scene, both of which belong to the end of the frame.
class Tracer : public Component
{
public:
    GameObject* doomed = nullptr;

    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Ping", &Tracer::Ping);
    }
    void Ping() { order.push_back("timed call"); }

protected:
    void OnStart() override { order.push_back("OnStart"); }
    void OnFixedUpdate() override { order.push_back("OnFixedUpdate dt " + Log::Concat(Time::DeltaTime())); }
    void OnUpdate() override { order.push_back("OnUpdate dt " + Log::Concat(Time::DeltaTime())); }
    void OnLateUpdate() override
    {
        order.push_back("OnLateUpdate");
        if (!doomed)
            return;
        Object::Destroy(*doomed);
        doomed = nullptr;
        SceneManager::Get().LoadSceneFromDocument("Extra", JsonReader::Read(R"({"objects": []})").value,
                                                  LoadSceneMode::Additive);
    }
    void OnGUI() override { order.push_back("OnGUI"); }
};
} // namespace

// One frame of 40 ms holds two physics steps of 20 ms; every place in the frame writes its name.
TEST(FrameOrderTest, OneFrameRunsEveryPhaseHookAndWaitInItsPlace)
{
    order.clear();
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    for (int each = 0; each < FrameSlotCount; ++each)
    {
        const FrameSlot slot = static_cast<FrameSlot>(each);
        runtime.AddPhase(slot, "Trace", [&runtime, slot] {
            order.push_back(FrameSlotName(slot));
            if (slot == FrameSlot::Gui)
                runtime.RunGuiPass();
        });
    }
    SceneManager::Get().SceneLoaded.Add(
        [](const std::string& name, LoadSceneMode) { order.push_back("loaded " + name); });

    Tracer& tracer = runner.GetScene().CreateGameObject("Tracer").AddComponent<Tracer>();
    tracer.doomed = &runner.GetScene().CreateGameObject("Doomed");
    tracer.doomed->AddComponent<Doomed>();
    tracer.StartRoutine(TraceEach([] { return Wait::FixedStep(); }, "FixedStep wait"));
    tracer.StartRoutine(TraceEach([] { return Wait::Frame(); }, "Frame wait"));
    tracer.StartRoutine(TraceEach([] { return Wait::EndOfFrame(); }, "EndOfFrame wait"));
    tracer.Invoke("Ping", 0.03f);

    runner.Step(0.04f);

    EXPECT_EQ(order, (std::vector<std::string>{
                         // the frame start, platform events, the input latch
                         "AudioClock", "NavigationSteering", "ScriptedEvents", "HostCallbacks",
                         "PlatformLatch", "UIDispatch", "VirtualLatch",
                         // the first physics step starts the new component first
                         "OnStart", "OnFixedUpdate dt 0.02", "FixedAnimators", "PhysicsWorldStep",
                         "PhysicsContacts", "FixedStep wait", "OnFixedUpdate dt 0.02", "FixedAnimators",
                         "PhysicsWorldStep", "PhysicsContacts", "FixedStep wait", "OnUpdate dt 0.04",
                         "Frame wait", "timed call", "FrameAnimators", "OnLateUpdate", "UILayout", "Gui",
                         "OnGUI", "DebugLines", "Cameras", "GuiOverlay", "EndOfFrame wait", "ScreenCapture",
                         // the end of the frame: destruction, then the scene switch
                         "OnDestroy", "loaded Extra"}));
}

// Every engine system in its own slot, so the frame's order is the slot list's and never the order
// in which the services happened to be made: here they are made in the reverse of it.
TEST(FrameOrderTest, EachEngineSystemHoldsItsSlot)
{
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    runtime.GetService<GuiSystem>();
    runtime.GetService<RenderSystem>();
    runtime.GetService<DebugLines>();
    runtime.GetService<UISystem>();
    runtime.GetService<PhysicsWorld>();
    runtime.GetService<AnimatorSystem>();
    runtime.GetService<InputService>();
    HostCallbacks::Attach(runtime);
    runtime.GetService<ScriptedInput>();
    runtime.GetService<NavMeshSystem>();
    runtime.GetService<AudioSystem>();

    std::vector<std::string> held;
    for (int slot = 0; slot < FrameSlotCount; ++slot)
        held.push_back(std::string(FrameSlotName(static_cast<FrameSlot>(slot))) + " " +
                       runtime.GetSlotSystem(static_cast<FrameSlot>(slot)));

    EXPECT_EQ(held, (std::vector<std::string>{
                        "AudioClock AudioSystem", "NavigationSteering NavMeshSystem",
                        "ScriptedEvents ScriptedInput", "HostCallbacks HostCallbacks",
                        "PlatformLatch InputService", "UIDispatch UISystem", "VirtualLatch InputService",
                        "FixedAnimators AnimatorSystem", "PhysicsWorldStep PhysicsWorld",
                        "PhysicsContacts PhysicsWorld", "FrameAnimators AnimatorSystem", "UILayout UISystem",
                        "Gui GuiSystem", "DebugLines DebugLines", "Cameras RenderSystem",
                        "GuiOverlay GuiSystem", "ScreenCapture RenderSystem"}));
}

// A second system asking for a held slot is refused by name, and the first keeps running alone.
TEST(FrameOrderTest, ASlotHoldsOneSystem)
{
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    std::vector<std::string> ran;
    runtime.AddPhase(FrameSlot::Cameras, "First", [&ran] { ran.push_back("First"); });
    LogCapture log;

    EXPECT_EQ(runtime.AddPhase(FrameSlot::Cameras, "Second", [&ran] { ran.push_back("Second"); }), 0);
    runner.Step();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "frame slot Cameras already runs First; Second is not added"));
    EXPECT_EQ(ran, std::vector<std::string>{"First"});
    EXPECT_EQ(runtime.GetSlotSystem(FrameSlot::Cameras), "First");
}

// A system that throws is named in the log; the slots after it still run, and one that leaves its
// slot from inside its own callback is gone from the next frame.
TEST(FrameOrderTest, AThrowingSystemIsNamedAndTheFrameGoesOn)
{
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    int later = 0;
    int leaving = 0;
    runtime.AddPhase(FrameSlot::UIDispatch, "Faulty", [] { throw std::runtime_error("broken"); });
    Runtime::PhaseHandle handle = 0;
    handle = runtime.AddPhase(FrameSlot::Gui, "Leaving", [&] {
        ++leaving;
        runtime.RemovePhase(handle);
    });
    runtime.AddPhase(FrameSlot::ScreenCapture, "Later", [&later] { ++later; });
    LogCapture log;

    runner.Step(2, HeadlessRunner::DefaultDelta);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Faulty in frame slot UIDispatch"));
    EXPECT_EQ(later, 2);
    EXPECT_EQ(leaving, 1);
    EXPECT_EQ(runtime.GetSlotSystem(FrameSlot::Gui), "");
}
