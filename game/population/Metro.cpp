#include "game/population/Metro.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/population/MetroManager.h"
#include "game/ui/MetroMarkForMiniMap.h"

static const bool metroType = ComponentTypes::Register<Metro>("Metro");

void Metro::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("EnterPoint", EnterPoint);
    visitor.Field("MetroMark", MetroMark);
}

void Metro::OnStart()
{
    if (!MetroMark.Get())
        MetroMark = GetGameObject().GetComponentInChildren<MetroMarkForMiniMap>();
    if (MetroManager* manager = MetroManager::Find())
        manager->RegisterMetro(*this);
}

void Metro::ExitFromMetro()
{
    MetroManager* manager = MetroManager::Find();
    if (!manager)
        return;
    manager->CurrentMetro = this;
    manager->TerminusMetro = nullptr;
    if (Transform* point = EnterPoint.Get())
        if (::Player* hero = PlayerInteractionsManager::Instance().Player())
        {
            hero->GetTransform().SetPosition(point->GetPosition());
            hero->GetTransform().SetRotation(point->GetRotation());
        }
    // The arrival has no cutscene yet, so the trip ends at once.
    manager->InMetro = false;
}
