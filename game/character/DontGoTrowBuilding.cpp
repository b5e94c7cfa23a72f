#include "game/character/DontGoTrowBuilding.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <optional>

static const bool dontGoTrowBuildingType = ComponentTypes::Register<DontGoTrowBuilding>("DontGoTrowBuilding");

namespace
{
constexpr int MinHop = 5;            // m, whole
constexpr int MaxHop = 9;            // m, whole, included
constexpr float ProbeHeight = 10.0f; // m above the candidate the downward ray starts
constexpr float PlaceAbove = 1.0f;   // m above the found ground
} // namespace

void DontGoTrowBuilding::OnTriggerEnter(Collider& other)
{
    Transform& root = other.GetTransform().GetRoot();
    if (root.GetGameObject().CompareTag("Player"))
        Rescue(root);
}

void DontGoTrowBuilding::Rescue(Transform& player)
{
    Random& random = Random::Global();
    Vector3 candidate = player.GetPosition();
    std::optional<Vector3> lastHit;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt)
    {
        const float hop = static_cast<float>(random.Range(MinHop, MaxHop + 1));
        const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        candidate = candidate + Vector3(Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)) * hop;
        RaycastHit hit;
        if (!Physics::Raycast(candidate + Vector3::Up * ProbeHeight, Vector3::Down, hit))
            continue; // nothing below: a failed attempt
        lastHit = hit.point;
        if (hit.collider->GetGameObject().GetLayer() == GroundLayer)
            break;
    }
    // Over empty space there is nowhere better than where he is; the world's origin would be a guess.
    if (!lastHit)
    {
        Log::Warning("DontGoTrowBuilding: no ground around '", player.GetGameObject().GetName(),
                     "', leaving him where he is");
        return;
    }
    player.SetPosition(*lastHit + Vector3::Up * PlaceAbove);
}
