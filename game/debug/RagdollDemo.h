#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameObject;
class HumanoidStatusNPC;
class Player;

// The ragdoll yard: three citizens come out of their pools at their spots. K knocks the one nearest
// the hero down, P stands one in the pool, H knocks the hero down. A fixed timeline does the same by
// itself (knock-down, pool, the hero turning to the citizen on the street and shooting him down with the
// pistol in his hand, the hero knocked down), so a run without keys shows it all.
class RagdollDemo : public Component
{
public:
    Ref<::Player> Hero;
    Ref<GameObject> Citizen; // the template the three come from
    Ref<GameObject> KnockSpot;
    Ref<GameObject> WaitSpot; // where the one for the pool stands until his turn
    Ref<GameObject> PoolSpot;
    Ref<GameObject> StreetSpot;
    float KnockPush = 60.0f; // N·s on the hips of a knocked-down citizen
    bool Timeline = true;
    float KnockAt = 1.0f; // s of game time
    float PoolAt = 1.5f;
    float ShootAt = 2.0f;
    float HeroAt = 3.0f;
    float ShootFor = 3.0f; // s of shots at most: the pistol takes a few to bring him down

    void Reflect(FieldVisitor& visitor) override;

    HumanoidStatusNPC* Knocked() const { return knocked.Get(); }
    HumanoidStatusNPC* Swimmer() const { return swimmer.Get(); }
    HumanoidStatusNPC* Shot() const { return shot.Get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    HumanoidStatusNPC* TakeCitizen(const GameObject* spot) const;
    void KnockDown(HumanoidStatusNPC* citizen) const;
    void StandInThePool() const;
    void Shoot();
    Routine ShootDown(HumanoidStatusNPC& citizen);
    void KnockTheHeroDown() const;
    HumanoidStatusNPC* NearestToTheHero() const;

    Ref<HumanoidStatusNPC> knocked;
    Ref<HumanoidStatusNPC> swimmer;
    Ref<HumanoidStatusNPC> shot;
    int timelineStep = 0;
};
