/*
 * Turns the hero's power shield on once, at the start, and logs an error instead when the manager,
 * the hero or his shield is absent.
 */
#include "game/debug/ShieldDemoSwitch.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/PowerShield.h"

static const bool shieldDemoSwitchType = ComponentTypes::Register<ShieldDemoSwitch>("ShieldDemoSwitch");

void ShieldDemoSwitch::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ID", ID);
}

void ShieldDemoSwitch::OnStart()
{
    const PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player() : nullptr;
    PowerShield* shield = hero ? hero->powerShield.Get() : nullptr;
    if (!shield)
    {
        Log::Error("ShieldDemoSwitch on '", GetName(), "': the hero has no power shield to switch on");
        return;
    }
    // The ID belongs to the PowerShield class, not to this one shield, so it is written before the
    // two calls that bring the shield up.
    PowerShield::ID = ID;
    shield->SetActivePowerShield(true);
    shield->SetUp();
}
