/*
 * At start, unless the device test is already recorded as done, closes the menu's first panel and
 * lets the LoadSceneController on the same object load its scene.
 */
#include "game/ui/PerformanceDetectingManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/LoadSceneController.h"
#include "game/core/PerformanceDetecting.h"
#include "game/ui/MenuPanelManager.h"

static const bool performanceDetectingManagerType =
    ComponentTypes::Register<PerformanceDetectingManager>("PerformanceDetectingManager");

void PerformanceDetectingManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MenuPanelManager", menuPanelManager);
}

void PerformanceDetectingManager::OnStart()
{
    if (PerformanceDetecting::IsPerformanceDetected())
        return;
    if (MenuPanelManager* manager = menuPanelManager.Get())
    {
        if (Animator* first = manager->GetFirstOpen())
            first->GetGameObject().SetActive(false);
        // Cleared as well as hidden, so the menu manager no longer holds the panel as the one to
        // open first.
        manager->SetFirstOpen(nullptr);
    }
    // The loader is looked up on this object alone; without one the player stays in the menu and
    // the error is logged.
    if (LoadSceneController* loader = GetComponent<LoadSceneController>())
        loader->Load();
    else
        Log::Error("PerformanceDetectingManager on '", GetName(), "': no LoadSceneController beside it");
}
