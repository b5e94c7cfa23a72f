#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/QualityLvls.h"

// The four graphics quality levels (engine presets 6 to 9) and the settings that go with them: the
// camera's far clip plane, the fog, the shader level of detail, the camera's physics-step
// optimisation and, at the lowest level, the traffic density. The stored values are the truth: a
// level change stores them at once, and the game scene's manager applies them when it starts.
//
// The statics serve scenes without a manager (the device test, the menu); a deferred engine step
// runs behind the game scene's waiting panel. Subsystems above the core take their part by
// listening: the camera manager to CameraOptimizationApplied, the traffic to the count events.
class QualityManager : public Component
{
public:
    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    static constexpr int LowQualityClipPlane = 180;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    static constexpr int MinFarClipPlane = 180;
    static constexpr int MaxFarClipPlane = 650;
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;
    static constexpr int DefaultCount = 5;

    // The game scene's manager; throws "QualityManager is not initialized" without one.
    static QualityManager& Instance();

    static Event<> updateQuality;                 // after every level change
    static Event<bool> CameraOptimizationApplied; // the deferred step's camera optimisation
    static Event<int> CountPedestriansChanged;    // the stored count, clamped
    static Event<int> CountVehiclesChanged;       // the stored count, clamped
    static int m_ShaderLod;                       // the shader level of detail last applied

    // Low..Ultra select levels 6..9; any other value does nothing.
    static void ChangeQuality(QualityLvls quality, bool setNow);
    // 7, 8 and 9 select themselves; every other number selects 6.
    static void ChangeQuality(int level, bool setNow);
    // Stores the level and its settings; with change, the engine settings follow two frames later.
    static void SetQuality(int level, int farClip, bool change, bool setCameraOptimization);

    static QualityLvls QualityLvl(); // 7 Mid, 8 High, 9 Ultra, anything else Low
    static int QualityLevel();
    static int FarClipPlane(); // clamped to MinFarClipPlane..MaxFarClipPlane, logged when it was not
    static bool CameraOptimization();
    static int CountVehicles(); // clamped to their range on read and on write
    static int CountPedestrians();
    // The count as it is stored, neither checked nor clamped.
    static int StoredCountPedestrians();
    static void SetCountPedestrians(int count);
    static void SetCountVehicles(int count);
    static void StoreFarClipPlane(int farClip);

    static void ChangeCameraCliping(float farClip);
    // The distance fog of the stored level: off at level 6 or when asked, else linear from a quarter
    // of the far clip plane to it.
    static void ChangeFog(bool disable);
    static void ApplyShaderLOD();
    static void ChangeTrafficDensity(int qualityLevel);
    static int ShaderLodFor(int level);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void ApplyEngineSettings(int level, int farClip, bool setCameraOptimization);
};
