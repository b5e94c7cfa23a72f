/*
 * Keeps one pool per template name and moves copies between its vacant list and the itemsInUse
 * map. A take pops the last vacant copy, making one on the spot if there is none, then places,
 * records and wakes it; a return runs the hooked callbacks, puts the copy to sleep and lays it
 * back under the pool's holder. A take that leaves the list empty also queues a refill, which the
 * physics step serves from the front of the queue, one copy at a time. The itemsInUse map decides
 * whether an object is out, and returns, delays, callbacks and template lookups all ask it first.
 */
#include "game/core/PoolManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/Instance.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

#include <sstream>
#include <stdexcept>

static const bool poolManagerType = ComponentTypes::Register<PoolManager>("PoolManager");

namespace
{
constexpr std::string_view CloneMark = "(Clone)";
constexpr std::string_view HolderSuffix = "_Pool";

// A UI element is placed by its rect, which a world-pose move across parents would distort.
void Reparent(GameObject& copy, Transform* parent)
{
    bool isUi = copy.GetComponent<RectTransform>() != nullptr;
    copy.GetTransform().SetParent(parent, !isUi);
}

[[noreturn]] void ThrowNoSuchPool(std::string_view name)
{
    throw std::runtime_error("No such pool named " + std::string(name));
}
} // namespace

PoolManager& PoolManager::Instance()
{
    return *FindInstance<PoolManager>({InstanceKind::Registered});
}

void PoolManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("IsDebug", IsDebug);
}

// The first manager created stays the registered one; a second does not replace it.
void PoolManager::OnCreate()
{
    if (!SingleInstance<PoolManager>::Exists())
        RegisterInstance(*this);
}

void PoolManager::OnDestroy()
{
    SingleInstance<PoolManager>::Unregister(*this);
}

// Both clocks count physics steps. While IsDebug is off the listing clock is not advanced at all.
void PoolManager::OnFixedUpdate()
{
    autoFillUpdateProc.ProceedOnFixedUpdate();
    if (IsDebug)
        slowUpdateProc.ProceedOnFixedUpdate();
}

GameObject& PoolManager::GetFromPool(GameObject& prefab, const Vector3& position, const Quaternion& rotation)
{
    InitPoolingPrefab(prefab, PoolConfig::DefaultInitialCount);
    return GetFromPoolNotInitable(prefab.GetName(), position, rotation);
}

GameObject& PoolManager::GetFromPool(GameObject& prefab, const Vector3& position, const Quaternion& rotation,
                                     const std::function<void(GameObject&)>& beforeActivation)
{
    InitPoolingPrefab(prefab, PoolConfig::DefaultInitialCount);
    return GetFromPoolNotInitable(prefab.GetName(), position, rotation, beforeActivation);
}

// Pools are told apart by name alone: a second template with the name of an existing pool makes no
// pool of its own, and takes through it receive copies of the first template.
void PoolManager::InitPoolingPrefab(GameObject& prefab, int initialCount)
{
    if (FindPool(prefab.GetName()))
        return;
    if (prefab.GetName().find(CloneMark) != std::string::npos)
        throw std::runtime_error("Prefab based objects are only allowed");

    auto [entry, added] = pools.try_emplace(prefab.GetName(), Pool{PoolConfig(prefab, initialCount), {}});
    Pool& pool = entry->second;
    GameObject& holder =
        GetGameObject().GetScene().CreateGameObject(prefab.GetName() + std::string(HolderSuffix));
    // Lying under the manager is what lets ReturnToPool recognise a vacant copy through IsChildOf.
    holder.GetTransform().SetParent(&GetTransform(), false);
    holder.GetTransform().SetLocalPosition(Vector3::Zero);
    // Has to be set before the loop, since MakeCopy dereferences the holder. The loop calls
    // MakeCopy directly, so initialCount is not held to MaximumCount.
    pool.config.wrapper = holder;
    for (int i = 0; i < initialCount; ++i)
        MakeCopy(pool.config, pool.vacant);
}

GameObject& PoolManager::GetFromPoolNotInitable(std::string_view poolName, const Vector3& position,
                                                const Quaternion& rotation,
                                                const std::function<void(GameObject&)>& beforeActivation)
{
    Pool* pool = FindPool(poolName);
    if (!pool)
        ThrowNoSuchPool(poolName);
    DropDestroyedVacant(pool->vacant);
    if (pool->vacant.empty())
    {
        // A request of one, served here and never queued. It makes nothing when the pool is at its
        // maximum or its template is gone, and the second empty check then throws.
        PoolFillRequest atOnce{&pool->vacant, &pool->config, 1};
        CompleteFillRequest(atOnce);
    }
    if (pool->vacant.empty())
        ThrowNoSuchPool(poolName);

    GameObject& copy = *pool->vacant.back().Get();
    // The copy is itself switched off, so leaving the active holder does not wake it. It is
    // unparented before the pose is set.
    Reparent(copy, nullptr);
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    // Recorded before any hook of the copy runs, so a hook can already schedule the return or add
    // a callback.
    itemsInUse.Set(copy, pool->config.GetPoolName());
    if (IsDebug)
        debugItemsInUse[copy] = Time::TimeSinceLevelLoad();
    pool->vacant.pop_back();
    // With the default two copies, the second take empties the pool and asks for three more, which
    // arrive over about 1.8 s of physics time. Each further take from an empty pool makes its own
    // copy, empties the list again and queues another request.
    if (pool->vacant.empty())
        fillRequests.push_back(PoolFillRequest{&pool->vacant, &pool->config, RefillCount});

    ++pool->config.itemsInUse;
    if (beforeActivation)
    {
        // A copy never out has yet to build its parts, which it does when it first wakes: what is
        // posed must be what it built.
        if (copy.GetActivationSerial() == 0)
        {
            copy.SetActive(true);
            copy.SetActive(false);
        }
        beforeActivation(copy);
    }
    copy.SetActive(true);
    // Init comes after the wake, so the components' enable hooks have run; a return goes the other
    // way, switching the copy off before DeInit.
    pool->config.InitComponents(copy);
    ++itemInUseCount;
    return copy;
}

bool PoolManager::ReturnToPool(GameObject* copy)
{
    if (!copy)
        return false;
    const std::string* poolName = itemsInUse.Find(copy);
    // A second return of the same copy ends here with true and leaves the counts and the vacant
    // list alone.
    if (!poolName)
        return copy->GetTransform().IsChildOf(GetTransform());
    // Looked up before the callbacks and the Erase below, because poolName points into itemsInUse.
    // The pool is there: recorded names come from existing pools, and pools are not removed.
    Pool& pool = *FindPool(*poolName);

    // The callbacks see the copy still awake, in place and recorded as out.
    eventProcessor.InvokeBeforeReturnToPoolEvents(*copy);
    copy->SetActive(false);
    --pool.config.itemsInUse;
    pool.config.DeInitComponents(*copy);

    itemsInUse.Erase(copy);
    debugItemsInUse.Erase(copy);
    // Added at the end, where takes also happen, so the copy returned last is the next one lent.
    pool.vacant.emplace_back(copy);
    Reparent(*copy, &pool.config.GetWrapper()->GetTransform());
    copy->GetTransform().SetLocalPosition(Vector3::Zero);
    --itemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(GameObject* copy, float delay)
{
    if (!copy || !itemsInUse.Contains(copy))
        return false;
    StartRoutine(ReturnAfter(copy, copy->GetActivationSerial(), delay));
    return true;
}

// The take is named by the copy's activation serial: a copy given back and taken again since has a
// new serial, and its new owner keeps it.
Routine PoolManager::ReturnAfter(Ref<GameObject> copy, std::uint32_t takeSerial, float delay)
{
    co_await Wait::Seconds(delay);
    GameObject* object = copy.Get();
    // A copy returned early and not taken since may still match; ReturnToPool then finds that it
    // is not out and changes nothing.
    if (object && object->GetActivationSerial() == takeSerial)
        ReturnToPool(object);
}

bool PoolManager::AddBeforeReturnEvent(GameObject* copy, PoolEventProcessor::Key key,
                                       PoolEventProcessor::PoolEvent callback)
{
    if (!copy || !itemsInUse.Contains(copy))
        return false;
    eventProcessor.AddBeforeReturnToPoolEvent(*copy, std::move(key), std::move(callback));
    return true;
}

// Also null when the template itself has been destroyed while its copy is out.
GameObject* PoolManager::PrefabOf(GameObject* copy) const
{
    if (!copy)
        return nullptr;
    const std::string* poolName = itemsInUse.Find(copy);
    return poolName ? FindPool(*poolName)->config.Prefab.Get() : nullptr;
}

const PoolConfig* PoolManager::GetPoolConfig(std::string_view poolName) const
{
    const Pool* pool = FindPool(poolName);
    return pool ? &pool->config : nullptr;
}

PoolConfig* PoolManager::GetPoolConfig(std::string_view poolName)
{
    Pool* pool = FindPool(poolName);
    return pool ? &pool->config : nullptr;
}

// An unknown pool gives 0, just like an empty one. Destroyed copies count until a take drops them
// from the end of the list.
int PoolManager::GetVacantCount(std::string_view poolName) const
{
    const Pool* pool = FindPool(poolName);
    return pool ? static_cast<int>(pool->vacant.size()) : 0;
}

PoolManager::Pool* PoolManager::FindPool(std::string_view name)
{
    auto found = pools.find(name);
    return found == pools.end() ? nullptr : &found->second;
}

const PoolManager::Pool* PoolManager::FindPool(std::string_view name) const
{
    auto found = pools.find(name);
    return found == pools.end() ? nullptr : &found->second;
}

// The copy is made under a switched-off holder, so it sleeps until its first take: a copy made ahead
// never runs its creation and enable hooks (a sound, an effect, a registration) for nothing.
bool PoolManager::MakeCopy(PoolConfig& config, std::vector<Ref<GameObject>>& vacant)
{
    GameObject* prefab = config.Prefab.Get();
    if (!prefab)
    {
        Log::Error("PoolManager: the template of pool ", config.GetPoolName(), " is gone, no copy made");
        return false;
    }
    GameObject& holder = *config.GetWrapper();
    holder.SetActive(false);
    GameObject& copy = Instantiate(*prefab, &holder.GetTransform(), false);
    copy.GetTransform().SetLocalPosition(Vector3::Zero);
    // The copy must be off itself before the holder goes back on, or it would wake here. The
    // vacant copies already under the holder are off too, so the switch does not reach them.
    copy.SetActive(false);
    holder.SetActive(true);
    vacant.emplace_back(copy);
    // Counts copies ever made; it is not lowered when other code destroys one.
    ++totalItemsCount;
    return true;
}

// Pools never destroy their copies, but other code may; such a copy is dropped, never handed out.
void PoolManager::DropDestroyedVacant(std::vector<Ref<GameObject>>& vacant)
{
    while (!vacant.empty() && (!vacant.back() || vacant.back()->IsDestroyed()))
        vacant.pop_back();
}

// At most one copy per completion, and never past MaximumCount copies in all: the background refill
// spreads object creation over many physics steps.
int PoolManager::CompleteFillRequest(PoolFillRequest& request)
{
    PoolConfig& config = *request.Config;
    // With a maximum of 100, having 100 copies out logs the warning, while 60 out and 40 vacant
    // stops quietly at the total below.
    if (config.itemsInUse >= config.MaximumCount)
    {
        Log::Warning("PoolManager: pool, named ", config.GetPoolName(), " exceed maximum object count ",
                     config.MaximumCount);
        return 0;
    }
    int total = static_cast<int>(request.VacantObjects->size()) + config.itemsInUse;
    if (total >= config.MaximumCount)
        return 0;
    return MakeCopy(config, *request.VacantObjects) ? 1 : 0;
}

// A request is dropped once its pool is full, not only once its count is made: a pool at its maximum
// would otherwise stay first in the queue for good and starve every pool behind it.
void PoolManager::ServeFillRequests()
{
    if (fillRequests.empty())
        return;
    PoolFillRequest& request = fillRequests.front();
    request.ToFillCount -= CompleteFillRequest(request);
    int total = static_cast<int>(request.VacantObjects->size()) + request.Config->itemsInUse;
    // Without its template MakeCopy fails every time and ToFillCount never falls, so the request
    // has to be dropped on this ground too.
    bool templateGone = !request.Config->Prefab;
    if (request.ToFillCount <= 0 || total >= request.Config->MaximumCount || templateGone)
        fillRequests.pop_front();
}

// Lists only copies taken while IsDebug was on, since takes are timed only then. DebugArray is
// rebuilt even when ShowDebugs keeps the text out of the log.
void PoolManager::ListItemsInUse()
{
    DebugArray.clear();
    std::ostringstream text;
    for (const auto& [copy, takenAt] : debugItemsInUse)
        if (GameObject* object = copy.Get())
        {
            DebugArray.emplace_back(object);
            text << FloatToText(takenAt) << ' ' << object->GetName() << '\n';
        }
    if (GameManager::ShowDebugs && !DebugArray.empty())
        Log::Info(text.str());
}

void PoolManager::LogMissingComponent(const GameObject& prefab, const std::string& typeName)
{
    Log::Error("PoolManager: template '", prefab.GetName(), "' has no ", typeName, ", nothing taken");
}
