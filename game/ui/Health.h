#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class SceneManager;

// The health-advice splash every start passes through. The host's install channel decides: some go
// on at once, the others show the advice panel with that channel's own notice for a few seconds,
// then the device test. The channel also chooses the language, at every start.
class Health : public Component
{
public:
    static constexpr float ShownSeconds = 3.0f;
    static constexpr const char* SceneName = "health";

    // The start-up hook: a run that did not start in the splash is sent there.
    static void Initialize();
    // Hooks Initialize into the run's start unless the command line named a scene of its own (demos
    // and tests start where they ask).
    static void AddStartup(SceneManager& scenes, const std::string& sceneFlag);

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void DownHealth(); // on to "PerformanceDetecting"

protected:
    void OnStart() override;

private:
    void ShowNotice(GameObject& panel, const std::string& channel);

    Ref<GameObject> health; // the advice panel, with a notice child per channel that has one
};
