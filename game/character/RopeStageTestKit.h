#pragma once

// The hero with the rope on a street, facing a tall climbable facade 20 m ahead, with the game's
// camera behind him (tests only).

#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Rope.h"
#include "game/economy/StatsManager.h"

#include <gtest/gtest.h>

class RopeStageTest : public testing::Test
{
protected:
    static constexpr float FacadeZ = 20.0f;
    static constexpr float Step = 0.02f;

    void SetUp() override
    {
        MakeSolid(runner, "Facade", Vector3(0, 20, FacadeZ + 2), Vector3(40, 40, 4), "ComplexStaticObject");
        AnimationController& driver = hero.driver;
        driver.EnableClimbWalls = true;
        driver.useRope = true;
        driver.WallsLayerMask = "Climbable";
        driver.DragLayerMask = "Dynamic";
        driver.DoNotShootThroughThisLayerMask = "RopeBlocking";
        driver.StaminaCost = 10.0f;
        GameObject& line = runner.GetScene().CreateGameObject("Rope");
        line.AddComponent<LineRenderer>();
        rope = &line.AddComponent<RopeNamespace::Rope>();
        driver.rope = rope;
        rig.manager->SetCameraTarget(&hero.hero.GetTransform());
        rig.Start();
        runner.Step(60, Step); // settled, the view behind him
        stamina = &hero.player.stats->stamina;
        stamina->Setup(100, 100);
    }

    // The ray through the rope sight, the screen's centre with no targeting on the scene.
    Ray Sight() const
    {
        return rig.camera->ScreenPointToRay(Vector3(float(rig.camera->GetTargetWidth()) * 0.5f,
                                                    float(rig.camera->GetTargetHeight()) * 0.5f, 0.0f));
    }

    // Where the sight's ray comes down to the street: a thing put part way along it is what the
    // sight is on, whatever the view's pitch.
    Vector3 OnTheSight(float share) const
    {
        const Ray ray = Sight();
        const float toStreet = ray.direction.y < -1e-3f ? -ray.origin.y / ray.direction.y : 10.0f;
        Vector3 point = ray.origin + ray.direction * (toStreet * share);
        point.y = 0.0f;
        return point;
    }

    void Press()
    {
        hero.feeder.record.shootRope = true;
        runner.Step(1, Step);
        hero.feeder.record.shootRope = false;
    }

    HeadlessRunner runner;
    LogCapture log;
    CameraRig rig{runner};
    HeroOnGround hero{runner};
    RopeNamespace::Rope* rope = nullptr;
    CharacterStat* stamina = nullptr;
};
