/*
 * Carries out the respawners' requests with the population's own types, so that the respawning
 * code needs to know only the RespawnEntities interface. One stateless object is put into the
 * service slot during static initialisation and answers from then on.
 */
#include "engine/core/GameObject.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/RespawnEntities.h"
#include "game/core/ServiceSlot.h"
#include "game/population/BaseNPC.h"
#include "game/population/EntityManager.h"
#include "game/population/SmartHumanoidController.h"

namespace
{
// The respawners' view of the living world: damageable parts are HitEntities, the kill record is the
// entity registry's, and an NPC starts with the controller its marker orders.
class PopulationRespawnEntities : public RespawnEntities
{
public:
    Component* FindEntity(GameObject& copy) override { return copy.GetComponentInChildren<HitEntity>(true); }

    bool EntityWasKilled(Component& entity) override
    {
        // A component that is not a HitEntity counts as not killed.
        HitEntity* hurtable = entity.As<HitEntity>();
        return hurtable && EntityManager::Instance().EntityWasKilled(*hurtable);
    }

    void SetUpNpc(GameObject& copy, const NpcSpawnOrder& order) override
    {
        BaseNPC* npc = copy.GetComponent<BaseNPC>();
        if (!npc)
            return;
        // Set for combat orders as well, so the quiet controller is the simple one even when the
        // NPC starts with the smart one.
        npc->QuietControllerType = NPCControllerType::Simple;
        BaseControllerNPC* controller = nullptr;
        npc->ChangeController(order.combat ? NPCControllerType::Smart : NPCControllerType::Simple,
                              controller);
        // The test is on the controller actually received, not on order.combat: a Simple entry may
        // itself hold a SmartHumanoidController, and then the maniac and target settings below
        // apply to it too.
        auto* fighter = controller ? controller->As<SmartHumanoidController>() : nullptr;
        if (!fighter)
            return;
        if (order.backToDummy)
            fighter->InitBackToDummyLogic();
        fighter->IsFCKingManiac = order.maniac;
        if (order.targetsPlayer)
            fighter->AddPersonalTarget(PlayerInteractionsManager::Instance().Player());
    }

    void ShowHealth(GameObject& bar, Component& entity) override
    {
        HitEntity* boss = entity.As<HitEntity>();
        CharacterStatDisplay* display = bar.GetComponentInChildren<CharacterStatDisplay>(true);
        if (!boss || !display)
            return;
        boss->Health->StatDisplay = display;
        // Current and maximum both get Max, so the bar starts full.
        display->Setup(boss->Health->Max, boss->Health->Max);
    }
};

PopulationRespawnEntities services;
// The comma expression exists for its side effect: initialising the constant registers the object.
// It must stay below services, since objects in one source file are initialised in order of
// definition.
const bool filled = (ServiceSlot<RespawnEntities>::Replace(&services), true);
} // namespace
