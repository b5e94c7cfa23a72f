#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/PoolConfig.h"
#include "game/core/PoolEventProcessor.h"
#include "game/core/PoolFillRequest.h"
#include "game/core/SlowUpdateProc.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lends every object the game spawns at run time: copies of a template are taken from the pool of that
// template's name and given back instead of being destroyed. Pools are made on first use with a couple
// of copies and refilled in the background one copy per refill period, so a spawn rarely creates an
// object in the frame that needs it.
//
//   GameObject& car = PoolManager::Instance().GetFromPool(carTemplate, position, rotation);
//   PoolManager::Instance().AddBeforeReturnEvent(&car, *this, &Spawner::OnCarReturned);
//   PoolManager::Instance().ReturnToPoolWithDelay(&car, 5.0f);
//
// Misuse (a copy used as a template, a pool that does not exist or is exhausted) throws
// std::runtime_error; the frame loop's per-hook catch logs it.
class PoolManager : public Component
{
public:
    static constexpr float RefillPeriod = 0.6f;     // seconds of physics time per background copy
    static constexpr float DebugListPeriod = 10.0f; // seconds of physics time between listings
    static constexpr int RefillCount = 3;           // copies asked for when a take empties a pool

    // The registered manager; throws "PoolManager is not initialized" when there is none.
    static PoolManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // A copy of the template, at the pose given (the origin, unrotated, in the short form). Makes the
    // template's pool with PoolConfig::DefaultInitialCount copies on first use.
    GameObject& GetFromPool(GameObject& prefab, const Vector3& position = Vector3::Zero,
                            const Quaternion& rotation = Quaternion::Identity);
    // The copy's component of the template component's kind.
    template <typename T>
    requires std::derived_from<T, Component> T& GetFromPool(const T& prefab,
                                                            const Vector3& position = Vector3::Zero,
                                                            const Quaternion& rotation = Quaternion::Identity)
    {
        return *GetFromPool(prefab.GetGameObject(), position, rotation).template GetComponent<T>();
    }
    // The copy's T, taken only when the template has one; null (logged) otherwise.
    template <typename T>
    T* GetFromPool(GameObject& prefab, const Vector3& position = Vector3::Zero,
                   const Quaternion& rotation = Quaternion::Identity)
    {
        if (!prefab.GetComponent<T>())
        {
            LogMissingComponent(prefab, TypeName<T>());
            return nullptr;
        }
        return GetFromPool(prefab, position, rotation).template GetComponent<T>();
    }

    // As above, with beforeActivation run on the placed, built copy just before it wakes for the taker:
    // its bodies and joints are then made where beforeActivation put them, rather than made and remade.
    GameObject& GetFromPool(GameObject& prefab, const Vector3& position, const Quaternion& rotation,
                            const std::function<void(GameObject&)>& beforeActivation);

    // A copy from an existing pool; the pool is not made here.
    GameObject& GetFromPoolNotInitable(std::string_view poolName, const Vector3& position,
                                       const Quaternion& rotation,
                                       const std::function<void(GameObject&)>& beforeActivation = {});
    template <typename T>
    T* GetFromPoolNotInitable(std::string_view poolName, const Vector3& position, const Quaternion& rotation)
    {
        return GetFromPoolNotInitable(poolName, position, rotation).template GetComponent<T>();
    }

    // Makes the template's pool with initialCount copies unless a pool of its name exists (then the
    // first call's count stands). Throws "Prefab based objects are only allowed" for a copy's name.
    void InitPoolingPrefab(GameObject& prefab, int initialCount = PoolConfig::DefaultInitialCount);
    void InitPoolingPrefab(const Component& prefab, int initialCount = PoolConfig::DefaultInitialCount)
    {
        InitPoolingPrefab(prefab.GetGameObject(), initialCount);
    }

    // Gives a copy that is out back to its pool. For anything else nothing changes and the answer is
    // whether the object already lies under the manager (a vacant copy).
    bool ReturnToPool(GameObject* copy);
    bool ReturnToPool(Component* copy) { return ReturnToPool(copy ? &copy->GetGameObject() : nullptr); }
    // Gives the copy back after delay seconds of game time, unless it went back in the meantime: a copy
    // returned early and handed to a new owner stays with that owner. False for a copy that is not out.
    bool ReturnToPoolWithDelay(GameObject* copy, float delay);
    bool ReturnToPoolWithDelay(Component* copy, float delay)
    {
        return ReturnToPoolWithDelay(copy ? &copy->GetGameObject() : nullptr, delay);
    }

    // Hooks a one-shot callback on a copy that is out, run just before its next return; false for null
    // or an object that is not out. A key already hooked on the copy is not hooked again (still true).
    bool AddBeforeReturnEvent(GameObject* copy, PoolEventProcessor::Key key,
                              PoolEventProcessor::PoolEvent callback);
    // The owner's method as the callback, keyed by owner and method; skipped once the owner is destroyed.
    template <typename C>
    requires std::derived_from<C, Object>
    bool AddBeforeReturnEvent(GameObject* copy, C& owner, void (C::*method)(GameObject&))
    {
        Ref<C> target = &owner;
        return AddBeforeReturnEvent(copy, PoolEventProcessor::Key::Of(owner, method),
                                    [target, method](GameObject& returned) {
                                        if (C* alive = target.Get())
                                            (alive->*method)(returned);
                                    });
    }
    bool AddBeforeReturnEvent(Component* copy, PoolEventProcessor::Key key,
                              PoolEventProcessor::PoolEvent callback)
    {
        return AddBeforeReturnEvent(copy ? &copy->GetGameObject() : nullptr, std::move(key),
                                    std::move(callback));
    }
    template <typename C>
    requires std::derived_from<C, Object>
    bool AddBeforeReturnEvent(Component* copy, C& owner, void (C::*method)(GameObject&))
    {
        return AddBeforeReturnEvent(copy ? &copy->GetGameObject() : nullptr, owner, method);
    }

    // The template of a copy that is out; null for anything else.
    GameObject* PrefabOf(GameObject* copy) const;
    GameObject* PrefabOf(Component* copy) const { return PrefabOf(copy ? &copy->GetGameObject() : nullptr); }

    // Fills items from the front with the T of each copy that is out, in the order they were taken,
    // skipping copies without one; gives the number written.
    template <typename T> int GetItemInUse(std::span<T*> items) const
    {
        std::size_t written = 0;
        for (const auto& [copy, poolName] : itemsInUse)
        {
            if (written == items.size())
                break;
            if (T* component = copy.Get() ? copy->template GetComponent<T>() : nullptr)
                items[written++] = component;
        }
        return static_cast<int>(written);
    }

    bool IsDebug = false; // records when each copy was taken and lists the copies out every 10 s
    std::vector<Ref<GameObject>> DebugArray; // the copies out at the last debug listing

    int GetTotalItemsCount() const { return totalItemsCount; }
    int GetItemInUseCount() const { return itemInUseCount; }
    // The pool's settings; null when no pool has that name.
    const PoolConfig* GetPoolConfig(std::string_view poolName) const;
    PoolConfig* GetPoolConfig(std::string_view poolName);
    int GetVacantCount(std::string_view poolName) const;
    std::size_t GetFillRequestCount() const { return fillRequests.size(); }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    struct Pool
    {
        PoolConfig config;
        std::vector<Ref<GameObject>> vacant;
    };

    Pool* FindPool(std::string_view name);
    const Pool* FindPool(std::string_view name) const;
    bool MakeCopy(PoolConfig& config, std::vector<Ref<GameObject>>& vacant);
    static void DropDestroyedVacant(std::vector<Ref<GameObject>>& vacant);
    int CompleteFillRequest(PoolFillRequest& request);
    void ServeFillRequests();
    void ListItemsInUse();
    Routine ReturnAfter(Ref<GameObject> copy, std::uint32_t takeSerial, float delay);
    static void LogMissingComponent(const GameObject& prefab, const std::string& typeName);

    std::map<std::string, Pool, std::less<>> pools;      // node-stable: fill requests point into it
    OrderedMap<Ref<GameObject>, std::string> itemsInUse; // copy -> pool name, in the order taken
    OrderedMap<Ref<GameObject>, float>
        debugItemsInUse; // when each copy was taken, seconds since the scene loaded
    std::deque<PoolFillRequest> fillRequests;
    PoolEventProcessor eventProcessor;
    SlowUpdateProc slowUpdateProc{[this] { ListItemsInUse(); }, DebugListPeriod};
    SlowUpdateProc autoFillUpdateProc{[this] { ServeFillRequests(); }, RefillPeriod};
    int totalItemsCount = 0;
    int itemInUseCount = 0;
};
