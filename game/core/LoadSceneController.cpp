/*
 * Turns one request into two timed calls, the load and the loading panel. The load goes through
 * the asynchronous loader if one is set, else it blocks and loads directly. Both calls belong to
 * this component, so when it goes with the old scene a panel call still waiting never runs.
 */
#include "game/core/LoadSceneController.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "game/core/AsyncSceneLoader.h"
#include "game/core/MApplication.h"

static const bool loadSceneControllerType =
    ComponentTypes::Register<LoadSceneController>("LoadSceneController");

void LoadSceneController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LoadPanel", loadPanel);
    visitor.Field("SceneToLoad", sceneToLoad);
    visitor.Field("MenuState", menuState);
    visitor.Field("Loader", loader);
    visitor.Field("Delay", delay);
}

void LoadSceneController::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // Load passes two of these names to Invoke as strings, so a rename has to be made in both
    // places.
    methods.Add("Load", &LoadSceneController::Load);
    methods.Add("DelayLoad", &LoadSceneController::DelayLoad);
    methods.Add("ShowPanel", &LoadSceneController::ShowPanel);
}

void LoadSceneController::SetLoader(AsyncSceneLoader* value)
{
    loader = value;
}

void LoadSceneController::Load()
{
    Invoke("DelayLoad", delay);
    Invoke("ShowPanel", PanelDelay);
}

void LoadSceneController::DelayLoad()
{
    std::string scene = Constants::SceneName(sceneToLoad);
    if (AsyncSceneLoader* async = loader.Get())
    {
        // Set before the load, so the page is already chosen when the new scene starts. None
        // leaves an earlier choice standing.
        if (menuState != Constants::MenuState::None)
            MApplication::SetMenuState(menuState);
        async->LoadScene(scene);
        return;
    }
    // The block lets the button's press show before the frame holds for the load.
    Clock::Current().SleepMs(DirectLoadBlockMs);
    if (menuState != Constants::MenuState::None)
        MApplication::SetMenuState(menuState);
    SceneManager::Get().LoadScene(scene);
}

void LoadSceneController::ShowPanel()
{
    // The panel is optional: with none set, the call does nothing.
    if (GameObject* panel = loadPanel.Get())
        panel->SetActive(true);
}
