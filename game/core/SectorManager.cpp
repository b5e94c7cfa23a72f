/*
 * Maps ground positions to sector indices and switches blocks of sectors on and off as the viewer
 * moves. OnCreate fixes the grid's corners and the first active set. After that OnFixedUpdate
 * ticks the slow timer, whose callback UpdateSectors measures the velocity, sets the next period
 * and raises the differences between the old and the new set. The position queries read the same
 * activeSectors and viewerSector, which that update replaces only after both events have gone out.
 * An index of -1 stands for no sector and yields an empty block.
 */
#include "game/core/SectorManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Debug.h"

#include <algorithm>
#include <cmath>
#include <utility>

static const bool sectorManagerType = ComponentTypes::Register<SectorManager>("SectorManager");

namespace
{
constexpr float DefaultUpdateTime = 2.0f;
constexpr float DefaultSpeedFactor = 0.2f;
constexpr float DefaultSectorSize = 100.0f;
constexpr int DefaultLineCount = 10;
// A look-ahead step is taken along an axis only when the motion leans into it this much.
constexpr float LookAheadLean = 0.3f;
constexpr float DebugBoxWidth = 0.95f;  // of a sector's side: neighbouring boxes stay apart
constexpr float DebugBoxHeight = 0.05f; // of a sector's side

const Color GridColour = Color::Green;
const Color ActivatedColour(0.0f, 1.0f, 0.0f, 0.5f);
const Color DeactivatedColour(1.0f, 0.0f, 0.0f, 0.5f);
const Color ActiveColour = Color::Magenta;

// A function-local static is built at the first call, so SetViewerLookup works in whatever order
// the files' static initialisers run.
SectorManager::ViewerLookup& Lookup()
{
    static SectorManager::ViewerLookup lookup; // set from another file's static initialiser
    return lookup;
}

bool Contains(const std::vector<int>& sectors, int sector)
{
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// Those of `from` that `other` lacks.
std::vector<int> Without(const std::vector<int>& from, const std::vector<int>& other)
{
    std::vector<int> left;
    for (int sector : from)
        if (!Contains(other, sector))
            left.push_back(sector);
    return left;
}
} // namespace

SectorManager& SectorManager::Instance()
{
    return *FindInstance<SectorManager>({InstanceKind::Registered});
}

// Replaces an earlier lookup. DynamicWorldCenter asks it only while no viewer is bound, so setting
// one later does not displace a viewer already followed.
bool SectorManager::SetViewerLookup(ViewerLookup lookup)
{
    Lookup() = std::move(lookup);
    return true;
}

void SectorManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SectorUpdateTime", SectorUpdateTime);
    visitor.Field("SectorUpdateTimeSpeedFactor", SectorUpdateTimeSpeedFactor);
    visitor.Field("SectorSize", SectorSize);
    visitor.Field("SectorLineCount", SectorLineCount);
    visitor.Field("IsDebug", IsDebug);
}

void SectorManager::OnCreate()
{
    // A second manager leaves here with registered still false, which keeps its timer, its drawing
    // and its unregistering off.
    if (SingleInstance<SectorManager>::Exists())
        return;
    RegisterInstance(*this);
    registered = true;
    // Has to come before the corners, which are computed from these values once. With 10 lines of
    // 100 m half is 500, so a manager at the origin spans -500 to 500 on both axes.
    CheckSceneValues();
    Vector3 centre = GetTransform().GetPosition();
    float half = static_cast<float>(SectorLineCount) * SectorSize * 0.5f;
    startPoint = centre - Vector3::Right * half - Vector3::Forward * half;
    endPoint = centre + Vector3::Right * half + Vector3::Forward * half;
    // The first set raises nothing: whoever listens reads the active set at its own set-up.
    viewerSector = GetSector(DynamicWorldCenter());
    activeSectors = GetAroundSectors(viewerSector);
    if (IsDebug)
    {
        // Added after the first set is chosen, so both debug lists stay empty until the first
        // switch.
        AddOnActivateListener(*this, &SectorManager::KeepActivated);
        AddOnDeactivateListener(*this, &SectorManager::KeepDeactivated);
    }
}

void SectorManager::OnDestroy()
{
    // An idle manager must not unregister, since the registration belongs to the first one.
    if (registered)
        SingleInstance<SectorManager>::Unregister(*this);
}

void SectorManager::CheckSceneValues()
{
    const std::string& name = GetGameObject().GetName();
    // Each test is written so that NaN fails it too.
    if (!(SectorLineCount >= 1))
    {
        Log::Error("SectorManager on '", name, "': SectorLineCount ", SectorLineCount, " is below 1, using ",
                   DefaultLineCount);
        SectorLineCount = DefaultLineCount;
    }
    // Infinity is refused as well. A side of zero would make GetSector divide by zero, and an
    // infinite one would leave no finite corners.
    if (!(SectorSize > 0.0f && std::isfinite(SectorSize)))
    {
        Log::Error("SectorManager on '", name, "': SectorSize ", SectorSize, " m is not above 0, using ",
                   DefaultSectorSize, " m");
        SectorSize = DefaultSectorSize;
    }
    if (!(SectorUpdateTime > 0.0f && std::isfinite(SectorUpdateTime)))
    {
        Log::Error("SectorManager on '", name, "': SectorUpdateTime ", SectorUpdateTime,
                   " s is not above 0, using ", DefaultUpdateTime, " s");
        SectorUpdateTime = DefaultUpdateTime;
    }
    // A negative factor would turn the period negative at speed; the timer would then run every step.
    if (!(SectorUpdateTimeSpeedFactor >= 0.0f && std::isfinite(SectorUpdateTimeSpeedFactor)))
    {
        Log::Error("SectorManager on '", name, "': SectorUpdateTimeSpeedFactor ", SectorUpdateTimeSpeedFactor,
                   " is below 0, using ", DefaultSpeedFactor);
        SectorUpdateTimeSpeedFactor = DefaultSpeedFactor;
    }
}

void SectorManager::OnFixedUpdate()
{
    if (registered)
        sectorUpdateProc.ProceedOnFixedUpdate();
}

void SectorManager::OnUpdate()
{
    if (registered && IsDebug)
        DrawDebug();
}

int SectorManager::GetSector(const Vector3& position) const
{
    // Written so that a NaN position falls outside too.
    if (!(position.x >= startPoint.x && position.x <= endPoint.x && position.z >= startPoint.z &&
          position.z <= endPoint.z))
    {
        Log::Error("Out of sector net");
        return -1;
    }
    // The far edge itself, or a point so close below it that the division rounds up, is column N.
    int x = static_cast<int>(std::floor((position.x - startPoint.x) / SectorSize));
    int z = static_cast<int>(std::floor((position.z - startPoint.z) / SectorSize));
    // On the default grid at the origin, (-50, 0, 50) gives 450 / 100, column 4, and 550 / 100,
    // row 5: sector 54.
    return SectorByCoords(x, z);
}

int SectorManager::SectorByCoords(int x, int z) const
{
    // Column and row are tested before they are combined. Unchecked, column 10 of row 5 would
    // become 60, the first sector of row 6.
    if (x < 0 || x >= SectorLineCount || z < 0 || z >= SectorLineCount)
        return -1;
    return x + z * SectorLineCount;
}

// Undoes SectorByCoords: with 10 lines, 57 gives column 7, row 5. There is no range check, and
// since integer division truncates towards zero, -1 gives column -1 and row 0.
void SectorManager::GetSectorCoords(int sector, int& x, int& z) const
{
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

// The added half moves from the sector's low corner to its middle: sector 55 lies at -500 + 5.5 *
// 100 = 50 on x and z. The height is the manager's own, carried by startPoint.
Vector3 SectorManager::GetSectorCenter(int sector) const
{
    int x = 0;
    int z = 0;
    GetSectorCoords(sector, x, z);
    return startPoint + Vector3::Right * ((static_cast<float>(x) + 0.5f) * SectorSize) +
           Vector3::Forward * ((static_cast<float>(z) + 0.5f) * SectorSize);
}

float SectorManager::SectorCount() const
{
    return static_cast<float>(SectorLineCount) * static_cast<float>(SectorLineCount);
}

// Straight-line distance between grid cells, not metres: sectors 0 and 34 are 4 columns and 3 rows
// apart, which gives 5.
float SectorManager::DistanceInSectors(int sector1, int sector2) const
{
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    return std::hypot(static_cast<float>(x2 - x1), static_cast<float>(z2 - z1));
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const
{
    std::vector<int> around;
    if (centerSector < 0 || centerSector >= SectorLineCount * SectorLineCount)
        return around;
    int x = 0;
    int z = 0;
    GetSectorCoords(centerSector, x, z);
    // Neighbours off the grid come back as -1 and are dropped, so corner sector 0 yields 10, 1, 11
    // and then itself.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (dx != 0 || dz != 0)
                if (int neighbour = SectorByCoords(x + dx, z + dz); neighbour >= 0)
                    around.push_back(neighbour);
    around.push_back(centerSector);
    return around;
}

bool SectorManager::IsInActiveSector(const Vector3& position) const
{
    int sector = GetSector(position);
    // Without the test for -1, a position outside the grid would match a viewer that is outside
    // too, whose viewerSector is also -1.
    return sector >= 0 && (sector == viewerSector || Contains(activeSectors, sector));
}

std::vector<int> SectorManager::GetAllActiveSectors() const
{
    std::vector<int> all;
    GetAllActiveSectorsNonAlloc(all);
    return all;
}

// Appends without clearing, so a caller that reuses its list empties it first. With the viewer off
// the grid, the one entry added is -1.
void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& list) const
{
    list.insert(list.end(), activeSectors.begin(), activeSectors.end());
    list.push_back(viewerSector);
}

Vector3 SectorManager::DynamicWorldCenter()
{
    if (!dynamicWorldCenter.Get())
    {
        Transform* viewer = Lookup() ? Lookup()() : nullptr;
        if (!viewer)
            if (Camera* main = Camera::GetMain())
                viewer = &main->GetTransform();
        // This fallback is not stored, so the search for a viewer is repeated at the next call.
        if (!viewer)
            return GetTransform().GetPosition(); // nobody to follow yet: the grid's centre
        dynamicWorldCenter = viewer;
        dynamicWorldCenterOld = viewer->GetPosition();
    }
    return dynamicWorldCenter->GetPosition();
}

float SectorManager::DynamicSectorSize() const
{
    return IsExtraSectors() ? SectorSize * 2.0f : SectorSize;
}

bool SectorManager::IsExtraSectors() const
{
    return dynamicCenterVelocity.Magnitude() > ExtraSectorsAtVelocity;
}

void SectorManager::UpdateSectors()
{
    // Must run before dynamicWorldCenterOld is read: if it binds a viewer now, it also resets that
    // position, and the distance to the new viewer is not mistaken for speed.
    Vector3 position = DynamicWorldCenter();
    // Read before the period changes: it is the time since the previous update.
    float elapsed = sectorUpdateProc.DeltaTime();
    Vector3 motion = (position - dynamicWorldCenterOld) / elapsed;
    // Climbing or falling does not count as speed, because the grid ignores height.
    motion.y = 0.0f;
    if (motion.Magnitude() < VelocityEpsilon)
        motion = Vector3::Zero;
    dynamicCenterVelocity = motion;
    float speed = motion.Magnitude();
    // With the default values a speed of 15 gives 2 / (15 * 0.2 + 1) = 0.5 s. The added 1 keeps
    // the divisor above zero and leaves the full period at rest.
    sectorUpdateProc.SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    int centre = GetSector(position);
    // Speeding up, slowing down or turning inside one sector leaves the set alone, look-ahead
    // included, until the viewer's sector changes.
    if (centre != viewerSector)
    {
        std::vector<int> sectors = SectorsAround(centre, motion, speed);
        // Both events are raised even when their set is empty, activation first. The fields still
        // hold the old state meanwhile, so a listener that calls IsInActiveSector gets the answer
        // from before the switch.
        activateSectors.Raise(Without(sectors, activeSectors));
        deactivateSectors.Raise(Without(activeSectors, sectors));
        activeSectors = std::move(sectors);
        viewerSector = centre;
    }
    dynamicWorldCenterOld = position;
}

// Adds a second block, centred one step ahead, to the one around the viewer. At speed 20 along +x
// in sector 56, the block around 57 contributes 48, 58 and 68.
std::vector<int> SectorManager::SectorsAround(int centre, const Vector3& motion, float speed) const
{
    std::vector<int> sectors = GetAroundSectors(centre);
    // An invalid centre looks nowhere ahead: its coordinates would step it into the grid's first row.
    if (!(speed > ExtraSectorsAtVelocity) || centre < 0)
        return sectors;
    int x = 0;
    int z = 0;
    GetSectorCoords(centre, x, z);
    // The speed is above ExtraSectorsAtVelocity here, so this cannot divide by zero. A unit
    // heading of (0.8, 0.6) steps along both axes, one of about (0.98, 0.2) along x alone.
    Vector3 heading = motion / speed;
    if (std::fabs(heading.x) > LookAheadLean)
        x += heading.x > 0.0f ? 1 : -1;
    if (std::fabs(heading.z) > LookAheadLean)
        z += heading.z > 0.0f ? 1 : -1;
    // A step off the grid becomes -1, whose block is empty, so nothing is added at the border.
    for (int ahead : GetAroundSectors(SectorByCoords(x, z)))
        if (!Contains(sectors, ahead))
            sectors.push_back(ahead);
    return sectors;
}

void SectorManager::DrawDebug() const
{
    float side = static_cast<float>(SectorLineCount) * SectorSize;
    // The bound is inclusive because N sectors in a row need N + 1 lines.
    for (int line = 0; line <= SectorLineCount; ++line)
    {
        float offset = static_cast<float>(line) * SectorSize;
        Debug::DrawLine(startPoint + Vector3::Right * offset,
                        startPoint + Vector3::Right * offset + Vector3::Forward * side, GridColour);
        Debug::DrawLine(startPoint + Vector3::Forward * offset,
                        startPoint + Vector3::Forward * offset + Vector3::Right * side, GridColour);
    }
    Vector3 box(SectorSize * DebugBoxWidth, SectorSize * DebugBoxHeight, SectorSize * DebugBoxWidth);
    auto draw = [&](const std::vector<int>& sectors, const Color& colour) {
        // The list from GetAllActiveSectors ends in -1 while the viewer is off the grid, and that
        // index has no box to draw.
        for (int sector : sectors)
            if (sector >= 0)
                Debug::DrawBox(Matrix4x4::Identity, GetSectorCenter(sector), box, colour);
    };
    draw(debugActiveSectors, ActivatedColour);
    draw(debugDeactiveSectors, DeactivatedColour);
    draw(GetAllActiveSectors(), ActiveColour);
}
