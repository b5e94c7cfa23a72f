/*
 * Settles the language and the panel once, in OnStart, and then leaves through DownHealth, either
 * directly or by a delayed Invoke. Initialize, hooked in by AddStartup, brings a run to this scene
 * in the first place.
 */
#include "game/ui/Health.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/core/Constants.h"
#include "game/core/LocalizationManager.h"
#include "game/ui/Constant.h"

#include <array>

static const bool healthType = ComponentTypes::Register<Health>("Health");

// The channels whose notice the panel carries, each as a child of that name.
constexpr std::array<const char*, 3> NoticeChannels = {"vivo", "oppo", "hwiaa"};

static bool GoesOnAtOnce(const std::string& channel)
{
    // Exact matches only: any other channel, an empty or unknown one too, waits with the panel.
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void Health::Initialize()
{
    SceneManager& scenes = SceneManager::Get();
    // Without this check a run that starts in the splash would load it a second time.
    if (scenes.GetActiveSceneName() != SceneName)
        scenes.LoadScene(SceneName);
}

void Health::AddStartup(SceneManager& scenes, const std::string& sceneFlag)
{
    if (sceneFlag.empty())
        scenes.AddStartupHook(&Health::Initialize);
}

void Health::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("health", health);
}

void Health::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // The name has to stay equal to the string OnStart gives to Invoke.
    methods.Add("DownHealth", &Health::DownHealth);
}

void Health::OnStart()
{
    const std::string channel = Constant::instance().getChannel();
    // Every start, over the player's own choice: the install channel says who plays.
    LocalizationManager::GetInstance().setLang(channel == "overseas" ? "en" : "zh");
    // A missing panel is only logged, because both paths below must still reach DownHealth.
    GameObject* panel = health.Get();
    if (!panel)
        Log::Error("Health on '", GetName(), "': no advice panel set; going on without one");
    if (GoesOnAtOnce(channel))
    {
        if (panel)
            panel->SetActive(false);
        DownHealth();
        return;
    }
    if (panel)
        ShowNotice(*panel, channel);
    Invoke("DownHealth", ShownSeconds);
}

void Health::ShowNotice(GameObject& panel, const std::string& channel)
{
    panel.SetActive(true);
    // A channel outside the list, such as "xiaomi", switches all three notices off and leaves the
    // bare panel.
    for (const char* notice : NoticeChannels)
        if (Transform* child = panel.GetTransform().Find(notice))
            child->GetGameObject().SetActive(channel == notice);
}

void Health::DownHealth()
{
    SceneManager::Get().LoadScene(Constants::SceneName(Constants::Scenes::PerformanceDetecting));
}
