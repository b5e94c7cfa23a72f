/*
 * Times two parts of the auto-aim work in a crowded scene: the probe that looks for a target, and
 * the per-frame crosshair update once a target is held. Both cases build the same street in a
 * fresh runner before their timed loop, so scene creation is not measured. The probe's result is
 * kept in AutoAimTarget, which the frame case fills once beforehand. Each case also reports
 * counters that show whether a target was really held, since a probe that hits nothing would time
 * different work.
 */
#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/character/HitEntity.h"
#include "game/character/TargetManager.h"

#include <benchmark/benchmark.h>

namespace
{
// The crosshair's frame step on its own, without the rest of the engine's frame.
class CrosshairFrame : public TargetManager
{
public:
    void Frame() { OnUpdate(); }
};

// A block of 500 crates and 200 passers-by round a camera looking down +z, with one passer-by 20 m
// ahead under the crosshair's home.
struct Street
{
    // The runner's scene holds every object made here and the struct keeps only plain pointers to
    // them, so the runner must outlive the street.
    explicit Street(HeadlessRunner& runner)
    {
        // The size fixes the screen's centre at (640, 360), the point where Element places both
        // crosshair parts.
        runner.SetScreenSize(1280, 720);
        const LayerTable& layers = LayerTable::Project();
        for (int i = 0; i < 500; ++i)
        {
            GameObject& crate = runner.GetScene().CreateGameObject("Crate");
            // Columns run from x = -62 to 58 and rows from z = -40 to 74. The columns nearest the
            // middle are x = -2 and x = 3, so no crate is centred on the line x = 0 from camera to
            // target.
            crate.GetTransform().SetPosition(Vector3(-62.0f + (i % 25) * 5.0f, 0.5f, -40.0f + (i / 25) * 6.0f));
            crate.SetLayer(layers.NameToLayer("SimpleStaticObject"));
            crate.AddComponent<BoxCollider>();
        }
        for (int i = 0; i < 200; ++i)
            Walker(runner, Vector3(-47.5f + (i % 20) * 5.0f, 1.0f, -37.0f + (i / 20) * 8.0f));
        GameObject& view = runner.GetScene().CreateGameObject("Camera");
        view.GetTransform().SetPosition(Vector3(0.0f, 1.8f, -4.0f));
        camera = &view.AddComponent<Camera>();
        target = &Walker(runner, Vector3(0.0f, 1.0f, 16.0f));

        GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<CrosshairFrame>();
        aiming->Camera = camera;
        aiming->CrosshairStart = &Element(runner, canvas, "Home");
        aiming->CrosshairImage = &Element(runner, canvas, "Crosshair").GetGameObject().AddComponent<UIImage>();
        // One physics step and one frame run here, which keeps their first-time work out of the
        // timed loops.
        runner.StepPhysics();
        runner.Step();
    }

    static HitEntity& Walker(HeadlessRunner& runner, const Vector3& at)
    {
        GameObject& body = runner.GetScene().CreateGameObject("Walker");
        body.GetTransform().SetPosition(at);
        body.SetLayer(LayerTable::Project().NameToLayer("Character"));
        body.AddComponent<CapsuleCollider>();
        // Kinematic bodies ignore gravity and pushes, so walkers stay where they were placed.
        body.AddComponent<Rigidbody>().SetKinematic(true);
        HitEntity& entity = body.AddComponent<HitEntity>();
        entity.SetNPCShootVectorOffset(Vector3(0.0f, 0.3f, 0.0f));
        return entity;
    }

    static RectTransform& Element(HeadlessRunner& runner, GameObject& canvas, const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        rect.SetSizeDelta(Vector2(48.0f, 48.0f));
        rect.SetScreenPosition(Vector2(640.0f, 360.0f));
        return rect;
    }

    Camera* camera = nullptr;
    HitEntity* target = nullptr;
    CrosshairFrame* aiming = nullptr;
};

// One aim probe: the home's ray through the street and the target's look-up.
void BM_AimProbe(benchmark::State& state)
{
    HeadlessRunner runner;
    Street street(runner);
    for (auto _ : state)
    {
        street.aiming->UpdateAutoAimTarget();
        benchmark::DoNotOptimize(street.aiming->AutoAimTarget.Get());
    }
    // Compares with the walker straight ahead, so picking another passer-by reports 0.
    state.counters["found"] = street.aiming->AutoAimTarget.Get() == &street.target->GetTransform() ? 1.0 : 0.0;
}
BENCHMARK(BM_AimProbe);

// The crosshair's frame with a target: the glide, the target's screen point and the colour.
void BM_CrosshairFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    Street street(runner);
    street.aiming->UpdateAutoAimTarget();
    const long before = AllocationCounter::Count();
    for (auto _ : state)
        street.aiming->Frame();
    // This is the total over the whole loop, not an average, so even one allocation in a long run
    // shows up.
    state.counters["allocations"] = static_cast<double>(AllocationCounter::Count() - before);
    state.counters["found"] = street.aiming->AutoAimTarget.Get() ? 1.0 : 0.0;
}
BENCHMARK(BM_CrosshairFrame);
} // namespace

BENCHMARK_MAIN();
