#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class BaseNPC;
class GameObject;
class HitEntity;
class Transform;

// The smart NPC yard: a gang comes out behind the wall to fight the hero, each gangster smart from
// the start, the hero his target, ready to go back to quiet once the fight is over. The gang comes
// once by itself a second in, and again whenever G is pressed (the last one goes back to its pools).
class SmartNpcDemo : public Component
{
public:
    static constexpr float FirstGangTime = 1.0f; // s after the start
    static constexpr float Spacing = 2.0f;       // m between gangsters, across the spawn point

    void Reflect(FieldVisitor& visitor) override;

    Ref<HitEntity> Hero;
    float HeroHealth = 1000.0f; // he must last the fight: his own stats would give him 100
    Ref<Transform> SpawnPoint;
    std::vector<Ref<GameObject>> Gang; // templates, in the line-up's order

    const std::vector<Ref<BaseNPC>>& Spawned() const { return spawned; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SpawnGang();

    std::vector<Ref<BaseNPC>> spawned;
    float firstGangAt = 0.0f;
    bool heroReady = false;
    bool firstGangOut = false;
};
