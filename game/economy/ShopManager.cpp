#include "game/economy/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::BoughtItems, "ShopManager",
                                                           [] { ShopManager::ClearBI(false); });
} // namespace

static const bool shopManagerType = ComponentTypes::Register<ShopManager>("ShopManager");

ShopManager& ShopManager::Instance()
{
    return *FindInstance<ShopManager>({InstanceKind::Registered});
}

void ShopManager::ClearBI(bool coinsOnly)
{
    BaseProfile::ClearArray(BoughtItemsKeysArrayName);
    if (!coinsOnly)
        BaseProfile::ClearArray(GemsBoughtItemsKeysArrayName);
}

void ShopManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Links", Links);
}

void ShopManager::OnCreate()
{
    RegisterInstance(*this);
}
