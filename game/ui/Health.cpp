#include "game/ui/Health.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "game/core/Constants.h"

static const bool healthType = ComponentTypes::Register<Health>("Health");

void Health::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("health", health);
}

void Health::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("DownHealth", &Health::DownHealth);
}

void Health::OnStart()
{
    if (GameObject* panel = health.Get())
        panel->SetActive(true);
    Invoke("DownHealth", ShownSeconds);
}

void Health::DownHealth()
{
    SceneManager::Get().LoadScene(Constants::SceneName(Constants::Scenes::PerformanceDetecting));
}
