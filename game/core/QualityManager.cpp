/*
 * Turns a chosen quality level into stored settings and, when asked, into engine state.
 * ChangeQuality picks the level's far clip plane and camera optimisation and hands them to
 * SetQuality, which passes on the engine step, writes the profile and raises updateQuality. The
 * getters read the profile on each call, so the only setting cached here is m_ShaderLod. OnStart
 * sends the stored values through the same SetQuality, which is how a restarted game scene gets
 * them.
 */
#include "game/core/QualityManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/core/BaseProfile.h"
#include "game/core/SystemSettingsList.h"
#include "game/core/WaitingPanelController.h"

#include <algorithm>

static const bool qualityManagerType = ComponentTypes::Register<QualityManager>("QualityManager");

Event<> QualityManager::updateQuality;
Event<bool> QualityManager::CameraOptimizationApplied;
Event<int> QualityManager::CountPedestriansChanged;
Event<int> QualityManager::CountVehiclesChanged;
int QualityManager::m_ShaderLod = 900;

namespace
{
// Puts back what the statics above start with. An event or value added there needs a line here
// too, or its listeners and its last state outlive the reset.
const bool qualityReset = StaticReset::Register([] {
    QualityManager::updateQuality.Clear();
    QualityManager::CameraOptimizationApplied.Clear();
    QualityManager::CountPedestriansChanged.Clear();
    QualityManager::CountVehiclesChanged.Clear();
    QualityManager::m_ShaderLod = 900;
});

const std::string QualityLevelKey = EnumToName(SystemSettingsListNames, SystemSettingsList::QualityLevel);
const std::string FarClipPlaneKey = EnumToName(SystemSettingsListNames, SystemSettingsList::FarClipPlane);
constexpr std::string_view CameraOptimizationKey = "CameraOptimization";
constexpr std::string_view CountVehiclesKey = "MaxCountVehicles";
constexpr std::string_view CountPedestriansKey = "MaxCountPedestrians";

int FarClipOf(int level)
{
    switch (level)
    {
    case QualityManager::MidQualityLevelIndex:
        return QualityManager::MidQualityClipPlane;
    case QualityManager::HighQualityLevelIndex:
        return QualityManager::HighQualityClipPlane;
    case QualityManager::UltraQualityLevelIndex:
        return QualityManager::UltraQualityClipPlane;
    default:
        return QualityManager::LowQualityClipPlane;
    }
}

// A stored count outside its range is brought back into it, and stored so, on read.
int ReadCount(std::string_view key, int min, int max)
{
    int stored = BaseProfile::ResolveValue<int>(key, QualityManager::DefaultCount);
    int clamped = std::clamp(stored, min, max);
    // The write-back also ends the error: a stored 11 vehicles is logged once, becomes 10, and the
    // next read finds 10.
    if (clamped != stored)
    {
        Log::Error("QualityManager: stored ", key, " ", stored, " is outside ", min, "..", max, "; using ",
                   clamped);
        BaseProfile::StoreValue(clamped, key);
    }
    return clamped;
}
} // namespace

QualityManager& QualityManager::Instance()
{
    return *FindInstance<QualityManager>({InstanceKind::Registered});
}

void QualityManager::OnCreate()
{
    RegisterInstance(*this);
}

void QualityManager::OnStart()
{
    // The stored far clip is passed, not the level's own, so 300 chosen on a slider at level 8 is
    // not reset to 450. The level goes through as it is: a stored 5 reaches the engine as 5.
    SetQuality(QualityLevel(), FarClipPlane(), true, CameraOptimization());
}

void QualityManager::ChangeQuality(QualityLvls quality, bool setNow)
{
    // The enum counts from 0 and the levels from 6, so each value is mapped by name; handed on as
    // a plain number, High would be 2 and select level 6.
    switch (quality)
    {
    case QualityLvls::Low:
        ChangeQuality(LowQualityLevelIndex, setNow);
        break;
    case QualityLvls::Mid:
        ChangeQuality(MidQualityLevelIndex, setNow);
        break;
    case QualityLvls::High:
        ChangeQuality(HighQualityLevelIndex, setNow);
        break;
    case QualityLvls::Ultra:
        ChangeQuality(UltraQualityLevelIndex, setNow);
        break;
    }
}

void QualityManager::ChangeQuality(int level, bool setNow)
{
    // The lower bound is 7, so 6 also lands here and is set to itself; 5 and 12 become 6 as well.
    if (level < MidQualityLevelIndex || level > UltraQualityLevelIndex)
        level = LowQualityLevelIndex;
    SetQuality(level, FarClipOf(level), setNow, level == LowQualityLevelIndex);
}

void QualityManager::SetQuality(int level, int farClip, bool change, bool setCameraOptimization)
{
    if (change)
    {
        // Captured by value, since the panel runs it frames after SetQuality has returned.
        auto apply = [level, farClip, setCameraOptimization] {
            ApplyEngineSettings(level, farClip, setCameraOptimization);
        };
        if (WaitingPanelController* waiting = WaitingPanelController::Instance())
            waiting->StartWaiting(apply);
        else
        {
            Log::Warning("QualityManager: no waiting panel in the scene; the quality settings apply at once");
            apply();
        }
    }
    ChangeTrafficDensity(level);
    // Stored before ApplyShaderLOD, which reads the level back from the profile.
    // ChangeTrafficDensity gets it as an argument and does not depend on this order.
    BaseProfile::StoreValue(level, QualityLevelKey);
    ApplyShaderLOD();
    StoreFarClipPlane(farClip);
    // Stored with the level, so a restarted game scene applies the optimisation the level asks for.
    BaseProfile::StoreValue(setCameraOptimization, CameraOptimizationKey);
    // Raised last, so listeners that read the profile find the level, far clip, counts and
    // optimisation already in place.
    updateQuality.Raise();
}

void QualityManager::ApplyEngineSettings(int level, int farClip, bool setCameraOptimization)
{
    // The preset's row comes first; the game's own settings, which differ from it, win after it.
    QualitySettings::SetQualityLevel(level);
    ChangeFog(false);
    if (Camera* camera = Camera::GetMain())
        camera->SetFarClipPlane(static_cast<float>(farClip));
    // Sent for false too, so a listener learns when to switch the optimisation off.
    CameraOptimizationApplied.Raise(setCameraOptimization);
    // The preset brings a shader detail of its own; at a stored level 5 that is 900, and this sets
    // it back to 600.
    Shader::SetGlobalMaximumLOD(m_ShaderLod);
}

QualityLvls QualityManager::QualityLvl()
{
    switch (QualityLevel())
    {
    case MidQualityLevelIndex:
        return QualityLvls::Mid;
    case HighQualityLevelIndex:
        return QualityLvls::High;
    case UltraQualityLevelIndex:
        return QualityLvls::Ultra;
    default:
        return QualityLvls::Low;
    }
}

int QualityManager::QualityLevel()
{
    return BaseProfile::ResolveValue<int>(QualityLevelKey, LowQualityLevelIndex);
}

int QualityManager::FarClipPlane()
{
    // Without a stored value the default of 180 is also the lower bound, so a new profile logs no
    // error.
    int stored = BaseProfile::ResolveValue<int>(FarClipPlaneKey, LowQualityClipPlane);
    int clamped = std::clamp(stored, MinFarClipPlane, MaxFarClipPlane);
    if (clamped != stored)
    {
        Log::Error("QualityManager: stored FarClipPlane ", stored, " is outside ", MinFarClipPlane, "..",
                   MaxFarClipPlane, "; using ", clamped);
        BaseProfile::StoreValue(clamped, FarClipPlaneKey);
    }
    return clamped;
}

bool QualityManager::CameraOptimization()
{
    return BaseProfile::ResolveValue<bool>(CameraOptimizationKey, false);
}

int QualityManager::CountVehicles()
{
    return ReadCount(CountVehiclesKey, MinCountVehicles, MaxCountVehicles);
}

int QualityManager::CountPedestrians()
{
    return ReadCount(CountPedestriansKey, MinCountPedestrians, MaxCountPedestrians);
}

int QualityManager::StoredCountPedestrians()
{
    return BaseProfile::ResolveValue<int>(CountPedestriansKey, DefaultCount);
}

void QualityManager::SetCountPedestrians(int count)
{
    int clamped = std::clamp(count, MinCountPedestrians, MaxCountPedestrians);
    BaseProfile::StoreValue(clamped, CountPedestriansKey);
    // The traffic gets the stored value, never a count the settings would refuse.
    CountPedestriansChanged.Raise(clamped);
}

void QualityManager::SetCountVehicles(int count)
{
    int clamped = std::clamp(count, MinCountVehicles, MaxCountVehicles);
    BaseProfile::StoreValue(clamped, CountVehiclesKey);
    CountVehiclesChanged.Raise(clamped);
}

void QualityManager::StoreFarClipPlane(int farClip)
{
    BaseProfile::StoreValue(farClip, FarClipPlaneKey);
}

void QualityManager::ChangeCameraCliping(float farClip)
{
    // The fraction is dropped first, so 300.7 puts 300 on both the camera and the profile. The
    // store comes before ChangeFog, which reads the distance back.
    int whole = static_cast<int>(farClip);
    if (Camera* camera = Camera::GetMain())
        camera->SetFarClipPlane(static_cast<float>(whole));
    StoreFarClipPlane(whole);
    ChangeFog(false);
}

void QualityManager::ChangeFog(bool disable)
{
    // Only the distance fog: the underwater look keeps its own and restores this one when it ends.
    if (disable || QualityLevel() == LowQualityLevelIndex)
    {
        RenderSettings::SetFog(false);
        return;
    }
    int farClip = FarClipPlane();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogEndDistance(static_cast<float>(farClip));
    // Whole-number division: 450 gives 112 and 650 gives 162.
    RenderSettings::SetFogStartDistance(static_cast<float>(farClip / 4));
}

// The four values have to equal the shaderLOD of the engine's quality rows 6 to 9.
int QualityManager::ShaderLodFor(int level)
{
    switch (level)
    {
    case MidQualityLevelIndex:
        return 700;
    case HighQualityLevelIndex:
        return 800;
    case UltraQualityLevelIndex:
        return 900;
    default:
        return 600;
    }
}

void QualityManager::ApplyShaderLOD()
{
    m_ShaderLod = ShaderLodFor(QualityLevel());
    Shader::SetGlobalMaximumLOD(m_ShaderLod);
}

void QualityManager::ChangeTrafficDensity(int qualityLevel)
{
    if (qualityLevel == LowQualityLevelIndex)
    {
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
        return;
    }
    // Writing back what was just read still clamps it and tells the traffic. Low overwrites the
    // former counts, so 7 and 4 become 3 and 3 there and stay 3 after a change to High.
    SetCountPedestrians(CountPedestrians());
    SetCountVehicles(CountVehicles());
}
