#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/DamageType.h"
#include "game/character/RagdolChanger.h"
#include "game/character/UILinks.h"
#include "game/quests/SuicideAchievment.h"

#include <string>
#include <vector>

class Animator;
class GameObject;
class Player;

// Everything between the hero's death and his standing again: the dead screen (a black overlay
// fading in, a message typed and erased), the street cleared of enemies, the death fee, the respawn
// point his death calls for, the died and resurrected events and the death's kind for the quests.
// Where the host offers rewarded videos, he is offered to continue or to go back to the menu
// instead. It also lends everyone who dies the ragdoll of their kind of death.
//
// Every wait counts real time or frames: a death in a paused or slowed frame still runs its course.
class PlayerDieManager : public Component
{
public:
    static constexpr int DeadCost = 2000;          // the fee for being brought back
    static constexpr int DeadCostThreshold = 1000; // from this much money on, nothing is taken
    static constexpr float DeadEventDelay = 2.0f;  // real seconds from the clear screen to the death event
    static constexpr int RagdollCopies = 4;        // of each death's ragdoll, ready before the first death
    static constexpr float ClearAroundRadius =
        160.0f; // m around him from which enemies go back to their pools

    bool isDead = false; // he waits for the continue offer's answer
    UILinks Links;
    float BlackScreenLevel = 1.0f; // overlay opacity at which the fade-in stops, 0..1
    float FadeSpeed = 0.1f;        // opacity per frame fading in; fading out goes twice as fast
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;    // real seconds a letter; erasing takes half
    float WaitingTime = 1.0f;        // real seconds the full message stays after he stands again
    bool LostWeaponAfterDead = true; // a death by water or by the police costs the weapon in hand
    // Respawn points; unset ones are the city's markers of the same names ("Port1".."Port3").
    Ref<GameObject> HospitalRessurectPoint; // ordinary deaths
    Ref<GameObject> PoliceRessurectPoint;   // the police dealt the last hit
    std::vector<Ref<GameObject>> Ports;     // drowned: the nearest
    bool dieInCar = false;                  // his death came in a vehicle's seat
    std::vector<RagdolChanger> RagdolChangers;
    Event<float> PlayerDiedEvent;      // the game time of the death
    Event<float> PlayerResurrectEvent; // the game time he stands at the respawn point
    bool deadEventTriggered = false;   // a death is being dealt with; further deaths are ignored

    // Where a death sends him, and whether it costs him the weapon in hand.
    struct Respawn
    {
        GameObject* point = nullptr; // null: he stands up where he fell
        bool losesWeapon = false;
    };

    // The scene's manager; null in a scene without one.
    static PlayerDieManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // The ragdoll template of that kind of death; null when it has none.
    GameObject* GetSpecificRagdoll(DamageType type) const;

    // The player died: announced, the wanted level cleared, then the dead screen and the way back.
    // Ignored while an earlier death is being dealt with.
    void OnPlayerDie();
    // The continue reward was granted: the way back, as without videos.
    void OnContinueReward();
    // The player chose the menu over continuing.
    void OnBackMainMenu();
    // Alive again at the respawn point his death calls for.
    void RessurectPlayer();
    Respawn RespawnFor(const ::Player& player);
    // answer false: the fee is taken. true: nothing.
    void OfferHelp(bool answer);
    // Overlay transparent, message empty.
    void ResetPanel();
    // The kind of death the quests and achievements hear of.
    SuicideAchievment::DethType DeathKind(const ::Player& player) const;

protected:
    void OnStart() override;

private:
    Routine DeathSequence(bool continueSequence, int flow, SuicideAchievment::DethType kind);
    Routine OfferSequence();
    Routine BackToMenuSequence();
    Routine FadeIn(int flow);
    Routine FadeOut(int flow);
    Routine TypeMessage(int flow);
    Routine EraseMessage(int flow);
    void CheckSettings();
    void OpenDeadPanel();
    void SetOverlay(float alpha);
    void SetMessage(std::size_t bytes);
    void TakeFee();
    void RaiseDeathEvent(SuicideAchievment::DethType kind);
    bool OwnsScreen(int flow) const { return flow == currentFlow; }
    GameObject* NearestPort(const Vector3& position);
    void FindMarkers();

    int currentFlow = 0;      // the death whose sequence owns the dead screen
    float overlay = 0.0f;     // the overlay's opacity, kept here so a missing image still times the fades
    std::size_t shown = 0;    // bytes of DeadMessage on screen
    Ref<Animator> remembered; // the panel the dead screen replaced
    bool offerAnswered = false;
    SuicideAchievment::DethType offeredKind = SuicideAchievment::DethType::None; // the death on offer
};
