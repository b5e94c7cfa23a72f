#include "game/population/MetroManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"

#include <algorithm>
#include <stdexcept>

static const bool metroManagerType = ComponentTypes::Register<MetroManager>("MetroManager");

MetroManager& MetroManager::Instance()
{
    if (MetroManager* manager = Find())
        return *manager;
    throw std::runtime_error("Metro Manager not find");
}

MetroManager* MetroManager::Find()
{
    return FindInstance<MetroManager>({InstanceKind::Registered, MissingInstance::Null});
}

void MetroManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("InMetro", InMetro);
}

void MetroManager::OnCreate()
{
    if (!SingleInstance<MetroManager>::Exists())
        RegisterInstance(*this);
}

void MetroManager::OnDestroy()
{
    SingleInstance<MetroManager>::Unregister(*this);
}

void MetroManager::RegisterMetro(Metro& metro)
{
    if (std::find(Metros.begin(), Metros.end(), Ref<Metro>(metro)) == Metros.end())
        Metros.emplace_back(metro);
}

void MetroManager::TakeTheSubway()
{
    if (CurrentMetro.Get() && TerminusMetro.Get())
        TerminusMetro->ExitFromMetro();
}
