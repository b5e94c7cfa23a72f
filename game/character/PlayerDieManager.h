#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/DamageType.h"

#include <vector>

class GameObject;
class Player;

// The player's death: which ragdoll a kind of death leaves behind, and the way from the fall to
// standing again at a respawn point chosen by what killed him.
class PlayerDieManager : public Component
{
public:
    static constexpr float DeadEventDelay = 2.0f; // real seconds from the death to the resurrection

    // A ragdoll template for one kind of damage (burnt, frozen, torn apart).
    struct RagdolChanger
    {
        DamageType Type = DamageType::Instant;
        Ref<GameObject> Ragdoll;
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<RagdolChanger> RagdolChangers;
    bool dieInCar = false; // the player's last death came in a vehicle's seat
    // Respawn points; unset ones are the city's markers of the same names ("Port1".."Port3").
    Ref<GameObject> HospitalRessurectPoint; // ordinary deaths
    Ref<GameObject> PoliceRessurectPoint;   // the police dealt the last hit
    std::vector<Ref<GameObject>> Ports;     // drowned: the nearest
    Event<float> PlayerDiedEvent;           // the game time of the death
    Event<float> PlayerResurrectEvent;      // the game time he stands at the respawn point
    bool deadEventTriggered = false;        // a death is being dealt with; further deaths wait

    // The scene's manager; null in a scene without one.
    static PlayerDieManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // The ragdoll template of that kind of death; null when it has none.
    GameObject* GetSpecificRagdoll(DamageType type) const;

    // The player died: announced, the wanted level cleared, and after DeadEventDelay real seconds
    // he stands again. Ignored while an earlier death is being dealt with.
    void OnPlayerDie();
    // Alive again at the respawn point his death calls for.
    void RessurectPlayer();

private:
    Routine AutomaticSequence();
    GameObject* RespawnPoint(const ::Player& player);
    GameObject* NearestPort(const Vector3& position);
    void FindMarkers();
};
