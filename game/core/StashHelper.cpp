/*
 * Has the StashManager on the same object collect its objects at creation, and logs an error if
 * there is none.
 */
#include "game/core/StashHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/StashManager.h"

static const bool stashHelperType = ComponentTypes::Register<StashHelper>("StashHelper");

void StashHelper::OnCreate()
{
    // Cannot wait for later: StashManager::OnStart files the list once and then empties it.
    UpdateObjects();
}

void StashHelper::UpdateObjects()
{
    if (StashManager* manager = GetComponent<StashManager>())
        manager->UpdateObjects();
    else
        Log::Error("StashHelper on '", GetGameObject().GetName(), "': no StashManager beside it");
}
