#pragma once

// The hero on a small test ground, driven by an input record every physics step (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/weapons/WeaponController.h"

#include <functional>
#include <string>

// Calls Move on its object's driver every physics step with the record the test wrote.
class MoveFeeder : public Component
{
public:
    AnimationController::Input record;
    std::function<void(AnimationController::Input&)> beforeMove; // edits the record each step

protected:
    void OnFixedUpdate() override
    {
        if (beforeMove)
            beforeMove(record);
        if (AnimationController* driver = GetComponent<AnimationController>())
            driver->Move(record);
    }
};

inline GameObject& MakeSolid(HeadlessRunner& runner, const char* name, const Vector3& position,
                             const Vector3& size, const char* layer = "Terrain")
{
    GameObject& object = runner.GetScene().CreateGameObject(name);
    object.SetLayer(LayerTable::Project().NameToLayer(layer));
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

// One hero from a player model's template (the default hero unless named), fed by a MoveFeeder; the
// scene needs ground and pools of its own.
struct HeroRig
{
    HeroRig(HeadlessRunner& runner, const Vector3& start, const char* model = "Player")
        : runner(runner), hero(*Instantiate(model, start, Quaternion::Identity)),
          player(*hero.GetComponent<Player>()), driver(*hero.GetComponent<AnimationController>()),
          body(*hero.GetComponent<Rigidbody>()), feeder(hero.AddComponent<MoveFeeder>())
    {
        player.Remote = true; // the test's record drives him, not the input channels
        // The HUD's ammunition counter, which a player's weapon controller asks for.
        hero.GetComponent<WeaponController>()->AmmoText =
            &runner.GetScene().CreateGameObject("AmmoText").AddComponent<Text>();
        // A new record asks for the first punch; a hero who is not attacking asks for none.
        player.UpdateAttackState(false);
        feeder.record.AttackState = &player.GetAttackState();
        feeder.record.lookPos = start + Vector3(0, 1.5f, 50);
    }

    void Walk(const Vector3& direction, bool sprint = false)
    {
        feeder.record.camMove = direction;
        feeder.record.sprint = sprint;
    }

    HeadlessRunner& runner;
    GameObject& hero;
    Player& player;
    AnimationController& driver;
    Rigidbody& body;
    MoveFeeder& feeder;
};

// The pools and a wide level street on "Terrain", its top at height 0.
struct TestStreet
{
    explicit TestStreet(HeadlessRunner& runner)
        : pools(runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>()),
          ground(MakeSolid(runner, "Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200)))
    {
    }

    PoolManager& pools;
    GameObject& ground;
};

struct HeroOnGround : TestStreet, HeroRig
{
    explicit HeroOnGround(HeadlessRunner& runner, const Vector3& start = Vector3::Zero,
                          const char* model = "Player")
        : TestStreet(runner), HeroRig(runner, start, model)
    {
    }
};

// Every error of a capture, one a line, for a failure message.
inline std::string ErrorsOf(const LogCapture& log)
{
    std::string text;
    for (const LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Error)
            text += entry.text + "\n";
    return text;
}
