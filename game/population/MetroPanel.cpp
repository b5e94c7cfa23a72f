#include "game/population/MetroPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/population/MetroManager.h"
#include "game/ui/MetroMarkForMiniMap.h"

static const bool metroPanelType = ComponentTypes::Register<MetroPanel>("MetroPanel");

MetroPanel* MetroPanel::Instance()
{
    return FindInstance<MetroPanel>({InstanceKind::Registered, MissingInstance::Null});
}

void MetroPanel::OnCreate()
{
    if (!SingleInstance<MetroPanel>::Exists())
        RegisterInstance(*this);
}

void MetroPanel::OnDestroy()
{
    SingleInstance<MetroPanel>::Unregister(*this);
}

void MetroPanel::CheckSelected()
{
    MetroManager* manager = MetroManager::Find();
    if (!manager || !GetGameObject().IsActiveInHierarchy())
        return;
    for (const Ref<Metro>& station : manager->Metros)
    {
        Metro* metro = station.Get();
        MetroMarkForMiniMap* mark = metro ? metro->MetroMark.Get() : nullptr;
        if (!mark)
            continue;
        if (metro == manager->CurrentMetro.Get())
            mark->SetCurrent();
        else if (metro == manager->TerminusMetro.Get())
            mark->Select();
        else
            mark->DisableSelected();
    }
}
