#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

// Switches the city's scattered objects (breakable props, respawners) on and off with the sector each
// stands in, so that far parts of the city cost nothing. Each object is filed once, at set-up, under
// the sector of its position then; from then on only the sector grid's calls move it.
class StashManager : public Component
{
public:
    Ref<GameObject> RootCity;                     // the breakable props are searched below it
    std::vector<Ref<GameObject>> ObjectsToManage; // released once filed

    // The manager stored at creation, else the first in the loaded scenes, then kept; throws
    // "StashManager is not initialized" when there is none.
    static StashManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Adds to ObjectsToManage the breakable props under RootCity, then every respawner of the scene,
    // those that are switched off included; the entries already there keep their places.
    void UpdateObjects();
    void ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle);
    void SectorsToUnstash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, true); }
    void SectorsToStash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, false); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::unordered_map<int, std::vector<Ref<GameObject>>> objectsMap; // by sector index, -1 outside
};
