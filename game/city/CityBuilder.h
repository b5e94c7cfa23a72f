#pragma once

#include "engine/core/Component.h"
#include "game/city/CityConfig.h"
#include "game/city/CityLayout.h"

#include <string>

class GameObject;
class Material;

// Raises the whole city under its object when the scene creates it: ground, roads, buildings, the
// harbour, street furniture under the stash's root, and the named places the game looks up. The city
// is made from a seed, so every run of the same configuration walks the same streets.
class CityBuilder : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    int GetExecutionPriority() const override; // before anything that looks for the city's places

    const CityLayout& GetLayout() const { return layout; }
    // Off for tools and benchmarks that raise many cities; set before the object first activates.
    void SetWriteMapPicture(bool value) { writeMapPicture = value; }
    // The root the stash manages: every prop the city places hangs below it.
    GameObject* GetStashRoot() const { return stashRoot; }

    static constexpr const char* StashRootName = "StashRoot";
    static constexpr const char* RescueVolumeName = "BuildingRescueVolume";
    static constexpr const char* MapPictureFile = "CityMap.png";

protected:
    void OnCreate() override;

private:
    void Build();
    void BuildGround();
    void BuildRoads();
    void BuildBuildings();
    void BuildWater();
    void BuildProps();
    void PlaceMarkers();
    void WriteMapPicture() const;

    std::string configFile = "config/City.json"; // below the assets folder
    bool writeMapPicture = true;

    CityConfig config;
    CityLayout layout;
    GameObject* stashRoot = nullptr;
};
