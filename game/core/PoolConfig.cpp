#include "game/core/PoolConfig.h"

#include "engine/core/Log.h"
#include "game/core/IInitable.h"

#include <exception>
#include <typeinfo>

namespace
{
// Calls the hook on each recorded class in turn. One failing component is logged and the others still
// run: the pool's bookkeeping must not stop half-way because one pooled component has a bug.
template <typename Hook> void ForEachRecorded(const PoolConfig& config, GameObject& copy, Hook hook)
{
    for (const std::type_index& type : config.InitableComponents)
        for (std::size_t i = 0; i < copy.GetComponentCount(); ++i)
        {
            Component& component = copy.GetComponentAt(i);
            if (component.IsDestroyed() || std::type_index(typeid(component)) != type)
                continue;
            try
            {
                hook(*dynamic_cast<IInitable*>(&component));
            }
            catch (const std::exception& error)
            {
                Log::Exception(error,
                               "PoolManager: " + component.GetTypeName() + " on '" + copy.GetName() + "'");
            }
        }
}
} // namespace

PoolConfig::PoolConfig(GameObject& prefab, int initialCount)
    : Prefab(prefab), InitialCount(initialCount), poolName(prefab.GetName())
{
    for (std::size_t i = 0; i < prefab.GetComponentCount(); ++i)
    {
        Component& component = prefab.GetComponentAt(i);
        if (!component.IsDestroyed() && dynamic_cast<IInitable*>(&component))
            InitableComponents.emplace_back(typeid(component));
    }
}

void PoolConfig::InitComponents(GameObject& copy) const
{
    ForEachRecorded(*this, copy, [](IInitable& initable) { initable.Init(); });
}

void PoolConfig::DeInitComponents(GameObject& copy) const
{
    ForEachRecorded(*this, copy, [](IInitable& initable) { initable.DeInit(); });
}
