/*
 * Pays out a money pickup: it draws an amount, announces it, credits the player, then hands over
 * to the base take.
 */
#include "game/economy/MoneyPickup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/economy/PickUpManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/ui/InGameLogManager.h"

#include <string>

static const bool moneyPickupType = ComponentTypes::Register<MoneyPickup>("MoneyPickup");

void MoneyPickup::TakePickUp()
{
    // Leaving before the base call keeps the pickup unrecorded and in place, so a later touch can
    // try again.
    if (!PlayerInfoManager::Exists())
    {
        Log::Error("MoneyPickup on '", GetName(), "': no player values in the scene, so the money stays where it lies");
        return;
    }
    const int amount = Random::Global().Range(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1);
    // The line shows the drawn amount; the VIP bonus comes on top unannounced.
    InGameLogManager::Instance().RegisterNewMessage(MessageType::Money, std::to_string(amount));
    PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, amount, true);
    // Comes last because it gives the object back to its pool or destroys it.
    PickUp::TakePickUp();
}
