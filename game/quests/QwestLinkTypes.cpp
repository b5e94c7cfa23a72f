/*
 * Enters the quest and the task base in the type table without fields, then derives their array
 * and list types, all once on first use.
 */
#include "game/quests/QwestRecordBinding.h"

#include "game/core/SerialTypeRegistry.h"

const QwestLinkTypes& QwestLinkTypes::Get()
{
    static const QwestLinkTypes types = [] {
        SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
        QwestLinkTypes entered;
        // The two records come first because the array and list types below need them as elements.
        entered.qwest = &registry.RegisterRecord("Game.GlobalComponent.Qwest.Qwest",
                                                 SerialTypeRegistry::GameLibrary, true, {}, nullptr);
        entered.task = &registry.RegisterRecord("Game.GlobalComponent.Qwest.BaseTask",
                                                SerialTypeRegistry::GameLibrary, true, {}, nullptr);
        entered.tasks = &registry.ArrayOf(*entered.task);
        entered.qwestTree = &registry.ListOf(*entered.qwest);
        registry.ArrayOf(*entered.qwest); // a wrapped quest list may name itself either way
        return entered;
    }();
    return types;
}
