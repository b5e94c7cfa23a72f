/*
 * Reparents its object once, when it starts, and only if there is a combo manager by then;
 * otherwise the object keeps its parent.
 */
#include "game/character/CombosPlaceholder.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/ComboManager.h"

static const bool combosPlaceholderType = ComponentTypes::Register<CombosPlaceholder>("CombosPlaceholder");

void CombosPlaceholder::OnStart()
{
    if (ComboManager* manager = ComboManager::Instance())
        GetTransform().SetParent(&manager->GetTransform(), true);
}
