#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/SlowUpdateProc.h"

#include <functional>
#include <vector>

// Divides the city's ground plane into a square grid of sectors centred on the manager's own position
// and keeps the 3 x 3 block around the viewer (the game camera) active, widened one sector ahead of a
// viewer faster than ExtraSectorsAtVelocity. Traffic, NPCs, pickups and stashed props live only in
// active sectors: owners ask IsInActiveSector, or listen for sectors switching on and off.
//
// A sector has column x = floor((position.x - start.x) / SectorSize), row z likewise along z, and index
// x + z * SectorLineCount; row 0 is the low-z edge, column 0 the low-x edge. Height is ignored.
//
// The update runs on a slow timer ticked per physics step: the first at the first step, later ones
// every SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1) seconds. Listeners stay for the
// life of the manager; each is bound to its component and leaves with it.
class SectorManager : public Component
{
public:
    using SectorStatusChange = Event<const std::vector<int>&>; // the sector indices that switched
    using ViewerLookup = std::function<Transform*()>;

    static constexpr float VelocityEpsilon = 0.1f;         // slower than this counts as standing
    static constexpr float ExtraSectorsAtVelocity = 15.0f; // faster than this, look one sector ahead
    static constexpr float FirstUpdateTime = 1.0f;         // the timer's period until the first update

    float SectorUpdateTime = 2.0f; // s, the period while the viewer stands
    float SectorUpdateTimeSpeedFactor = 0.2f;
    float SectorSize = 100.0f; // m, a sector's side
    int SectorLineCount = 10;  // sectors per side
    bool IsDebug = false;      // keeps and draws the last switched sets

    // Throws "SectorManager is not initialized" when no manager was created.
    static SectorManager& Instance();
    // The camera rig sits above the core, so it names its camera from its own file. Without one (or
    // while it finds none) the main camera is the viewer. Returns true, for a static's initialiser.
    static bool SetViewerLookup(ViewerLookup lookup);

    void Reflect(FieldVisitor& visitor) override;

    // -1 with "Out of sector net" logged outside the grid; -1 quietly exactly on the far edge.
    int GetSector(const Vector3& position) const;
    int SectorByCoords(int x, int z) const; // -1 when x or z lies outside 0 .. SectorLineCount - 1
    void GetSectorCoords(int sector, int& x, int& z) const;
    Vector3 GetSectorCenter(int sector) const;
    Vector3 StartPoint() const { return startPoint; }
    Vector3 EndPoint() const { return endPoint; }
    float SectorCount() const;
    float DistanceInSectors(int sector1, int sector2) const;
    // The valid neighbours, column offset outer, row offset inner, then the sector itself; empty for an
    // invalid sector.
    std::vector<int> GetAroundSectors(int centerSector) const;

    bool IsInActiveSector(const Vector3& position) const;
    // The active sectors followed by the viewer's own (so it is listed twice).
    std::vector<int> GetAllActiveSectors() const;
    void GetAllActiveSectorsNonAlloc(std::vector<int>& list) const;
    int GetViewerSector() const { return viewerSector; }

    template <typename C> void AddOnActivateListener(C& owner, void (C::*method)(const std::vector<int>&))
    {
        activateSectors.Add(owner, method);
    }
    template <typename C> void AddOnDeactivateListener(C& owner, void (C::*method)(const std::vector<int>&))
    {
        deactivateSectors.Add(owner, method);
    }
    void AddOnActivateListener(const Component& owner, SectorStatusChange::Handler listener)
    {
        activateSectors.Add(owner, std::move(listener));
    }
    void AddOnDeactivateListener(const Component& owner, SectorStatusChange::Handler listener)
    {
        deactivateSectors.Add(owner, std::move(listener));
    }

    // The timer's work: measures the viewer's speed, sets the next period and, when the viewer changed
    // sector, switches the sets and calls the listeners.
    void UpdateSectors();

    // The viewer's position; the first use binds the viewer and takes its position as the last one.
    Vector3 DynamicWorldCenter();
    float DynamicSectorSize() const;
    bool IsExtraSectors() const;
    float GetUpdateTime() const { return sectorUpdateProc.GetUpdateTime(); }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CheckSceneValues();
    std::vector<int> SectorsAround(int centre, const Vector3& motion, float speed) const;
    void KeepActivated(const std::vector<int>& sectors) { debugActiveSectors = sectors; }
    void KeepDeactivated(const std::vector<int>& sectors) { debugDeactiveSectors = sectors; }
    void DrawDebug() const;

    SectorStatusChange activateSectors;
    SectorStatusChange deactivateSectors;
    SlowUpdateProc sectorUpdateProc{[this] { UpdateSectors(); }, FirstUpdateTime};
    Ref<Transform> dynamicWorldCenter;
    Vector3 startPoint;
    Vector3 endPoint;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    Vector3 dynamicCenterVelocity;
    Vector3 dynamicWorldCenterOld;
    bool registered = false; // the first manager; a later one stays idle
};
