#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Constants.h"

class AsyncSceneLoader;

// Carries out a scene change where one is offered (a button, the end of the device test): after
// Delay seconds it loads SceneToLoad, through the loader when one is set, else directly after a short
// block. A loading panel shows if the old scene is still there 2.5 s after the request.
//
// Timed calls wait in scaled time, so a request made while the game is paused (the pause panel, the
// death screen) must use a Delay of 0, which still runs at time scale 0.
class LoadSceneController : public Component
{
public:
    static constexpr int DirectLoadBlockMs = 500;
    static constexpr float PanelDelay = 2.5f; // seconds

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void Load();
    void DelayLoad();
    void ShowPanel();

    Constants::Scenes GetSceneToLoad() const { return sceneToLoad; }
    void SetSceneToLoad(Constants::Scenes scene) { sceneToLoad = scene; }
    void SetMenuState(Constants::MenuState state) { menuState = state; }
    void SetLoader(AsyncSceneLoader* value);
    void SetLoadPanel(GameObject* panel) { loadPanel = panel; }
    void SetDelay(float seconds) { delay = seconds; }

private:
    Ref<GameObject> loadPanel;
    Constants::Scenes sceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState menuState = Constants::MenuState::None;
    Ref<AsyncSceneLoader> loader;
    float delay = 0.0f; // seconds between the request and the load
};
