/*
 * Passes the host's reward callback on to the game by raising Constant's rewardEvent. The first
 * node to start registers itself and survives scene loads; later ones destroy themselves.
 */
#include "game/ui/RewardNode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ui/Constant.h"

static const bool rewardNodeType = ComponentTypes::Register<RewardNode>("RewardNode");

void RewardNode::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // The host calls by this string, so it must stay the same even if the method is renamed.
    methods.Add("RewardSuccess", &RewardNode::RewardSuccess);
}

void RewardNode::RewardSuccess()
{
    Log::Info("RewardSuccess");
    Constant::instance().rewardEvent.Raise();
}

void RewardNode::OnStart()
{
    // Checked before registering, so a duplicate never takes the first node's place.
    if (SingleInstance<RewardNode>::Exists())
    {
        Object::Destroy(GetGameObject());
        return;
    }
    RegisterInstance(*this);
    // The root is marked, so a node nested under other objects is kept along with them.
    SceneManager::Get().MarkPersistent(GetTransform().GetRoot().GetGameObject());
}

void RewardNode::OnUpdate()
{
    // A developer's quick wipe of every saved value; a shipped build never loses progress to one key.
    if (Application::IsDevelopmentBuild() && Input::GetKeyDown(KeyCode::Delete))
    {
        KeyValueStore& store = KeyValueStore::Shared();
        store.DeleteAll();
        store.Save();
    }
}

void RewardNode::OnDestroy()
{
    SingleInstance<RewardNode>::Unregister(*this);
}
