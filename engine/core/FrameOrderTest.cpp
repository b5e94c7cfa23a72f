#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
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
    auto trace = [&](Phase phase, const char* label) {
        runtime.AddPhase(phase, [label] { order.push_back(label); });
    };
    trace(Phase::PlatformEvents, "PlatformEvents");
    trace(Phase::InputLatch, "InputLatch");
    trace(Phase::FixedAnimators, "FixedAnimators");
    trace(Phase::PhysicsWorldStep, "PhysicsWorldStep");
    trace(Phase::PhysicsContacts, "PhysicsContacts");
    trace(Phase::FrameAnimators, "FrameAnimators");
    trace(Phase::UILayout, "UILayout");
    runtime.AddPhase(Phase::Gui, [&] {
        order.push_back("Gui");
        runtime.RunGuiPass();
    });
    trace(Phase::Render, "Render");
    trace(Phase::EndOfFrame, "EndOfFrame");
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
                         "PlatformEvents", "InputLatch",
                         // the first physics step starts the new component first
                         "OnStart", "OnFixedUpdate dt 0.02", "FixedAnimators", "PhysicsWorldStep",
                         "PhysicsContacts", "FixedStep wait", "OnFixedUpdate dt 0.02", "FixedAnimators",
                         "PhysicsWorldStep", "PhysicsContacts", "FixedStep wait", "OnUpdate dt 0.04",
                         "Frame wait", "timed call", "FrameAnimators", "OnLateUpdate", "UILayout", "Gui",
                         "OnGUI", "Render", "EndOfFrame wait", "EndOfFrame",
                         // the end of the frame: destruction, then the scene switch
                         "OnDestroy", "loaded Extra"}));
}
