/*
 * Gathers objects, files them by sector and switches them as sectors become active or inactive.
 * UpdateObjects has to run before OnStart, which sorts ObjectsToManage into objectsMap, matches
 * each object to the sectors active at that moment, subscribes to the sector manager and empties
 * the list. From then on the map alone decides what a sector call switches.
 */
#include "game/core/StashManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/BossRespawner.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"

#include <algorithm>
#include <unordered_set>

static const bool stashManagerType = ComponentTypes::Register<StashManager>("StashManager");

namespace
{
// An object that carries several of the searched components is added more than once; UpdateObjects
// drops the repeats.
template <typename T> void AddObjectsOf(const std::vector<T*>& components, std::vector<GameObject*>& found)
{
    for (T* component : components)
        found.push_back(&component->GetGameObject());
}
} // namespace

StashManager& StashManager::Instance()
{
    return *FindInstance<StashManager>({InstanceKind::FoundInScene});
}

void StashManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RootCity", RootCity);
    visitor.Field("ObjectsToManage", ObjectsToManage);
}

void StashManager::OnCreate()
{
    // The first manager registered keeps its place; a later one does not replace it.
    if (!SingleInstance<StashManager>::Exists())
        RegisterInstance(*this);
}

void StashManager::OnDestroy()
{
    SingleInstance<StashManager>::Unregister(*this);
}

void StashManager::OnStart()
{
    SectorManager& sectors = SectorManager::Instance();
    std::vector<int> active = sectors.GetAllActiveSectors();
    for (const Ref<GameObject>& entry : ObjectsToManage)
    {
        GameObject* object = entry.Get();
        // An entry may be empty or its object gone, and then there is no position to file it by.
        if (!object)
            continue;
        int sector = sectors.GetSector(object->GetTransform().GetPosition());
        objectsMap[sector].push_back(object);
        object->SetActive(std::find(active.begin(), active.end(), sector) != active.end());
    }
    // Subscribed after the map is filled and the starting state set, so later calls only have to
    // apply changes.
    sectors.AddOnActivateListener(*this, &StashManager::SectorsToUnstash);
    sectors.AddOnDeactivateListener(*this, &StashManager::SectorsToStash);
    ObjectsToManage.clear();
    ObjectsToManage.shrink_to_fit();
}

void StashManager::ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle)
{
    for (int sector : sectors)
    {
        // Uses find because operator[] would add an empty entry for each sector that holds no
        // objects.
        auto found = objectsMap.find(sector);
        if (found == objectsMap.end())
            continue;
        for (const Ref<GameObject>& entry : found->second)
            if (GameObject* object = entry.Get())
                object->SetActive(toggle);
    }
}

void StashManager::UpdateObjects()
{
    std::vector<GameObject*> found;
    if (GameObject* root = RootCity.Get())
        AddObjectsOf(root->GetComponentsInChildren<PseudoDynamicObject>(true), found);
    // Taken before the respawners are added, so the log can read "Added 5/3" for three props and
    // two respawners.
    std::size_t props = found.size();
    Runtime& runtime = Runtime::Current();
    AddObjectsOf(runtime.FindObjectsOfType<ObjectRespawner>(true), found);
    AddObjectsOf(runtime.FindObjectsOfType<BossRespawner>(true), found);

    // Rebuilt without empty entries or repeats, as insert().second is true only the first time an
    // object is seen. With A, empty, A, B listed and B, C found, the result is A, B, C and added
    // is 1.
    std::vector<Ref<GameObject>> objects;
    std::unordered_set<const GameObject*> listed;
    for (const Ref<GameObject>& entry : ObjectsToManage)
        if (GameObject* object = entry.Get(); object && listed.insert(object).second)
            objects.push_back(object);
    int added = 0;
    for (GameObject* object : found)
        if (listed.insert(object).second)
        {
            objects.push_back(object);
            ++added;
        }
    ObjectsToManage = std::move(objects);
    Log::Info("Added ", added, "/", props,
              " Managing objects found. \nManaging objects: ", ObjectsToManage.size());
}
