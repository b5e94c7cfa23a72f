/*
 * Ties one stat of the upgrade screen to the shared UpgradeManager: the element carries the data,
 * and the level check and the raise are both passed on with the element itself as the argument.
 */
#include "game/economy/UpgradeElement.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/UpgradeManager.h"

static const bool upgradeElementType = ComponentTypes::Register<UpgradeElement>("UpgradeElement");

void UpgradeElement::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("panel", panel);
    visitor.Field("stat", stat);
    visitor.Field("progressBar", progressBar);
}

bool UpgradeElement::IsCanRaise() const
{
    // Without a point the manager is not even looked up.
    return PlayerInfoManager::UpgradePoints() > 0 &&
           UpgradeManager::Instance().EnoughLevelForStatUping(*this);
}

void UpgradeElement::Upgrade()
{
    UpgradeManager::Instance().Upgrade(*this);
}
