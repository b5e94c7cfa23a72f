#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A boss's marker: like an NPC respawner, and it drives the boss's health bar. Switched off, it
// takes the boss back with it, so a boss that wandered off returns whole on the next visit unless it
// was killed less than RespawnTime ago.
class BossRespawner : public Component
{
public:
    Ref<GameObject> ObjectPrefab;
    float RespawnTime = 60.0f; // s of game time after the boss's death
    bool SpawnManiacNpc = false;
    Ref<GameObject> BossHPBar; // carries the bar's stat display

    void Reflect(FieldVisitor& visitor) override;

    GameObject* GetControlledObject() const { return controlledObject.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    void ShowBar(bool show);
    void Spawn(GameObject& prefab);
    void OnBossReturned(GameObject& copy);

    Ref<Component> controlledHitEntity;
    Ref<GameObject> controlledObject;
    double lostControllTime = 0.0; // game time; double, so that now - delay + delay is now again
    bool awaked = false;
};
