#include "engine/core/Object.h"

#include "engine/core/Ref.h"

#include <vector>

namespace
{
// Slot 0 stays empty so that a default Ref (slot 0) never resolves.
struct ObjectTable
{
    std::vector<RefSlot> slots{RefSlot{}};
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// Never destroyed: refs are read straight from it, and a runner kept in a static resets the game's
// statics through their refs at exit, after a table that was made later would have been freed.
ObjectTable& Table()
{
    static ObjectTable& table = *new ObjectTable;
    return table;
}
} // namespace

Object::Object()
{
    ObjectTable& table = Table();
    if (table.freeSlots.empty())
    {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(RefSlot{});
        RefBase::slots = table.slots.data(); // it may have moved
    }
    else
    {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.slots[slot].object = this;
    generation = table.slots[slot].generation;
    instanceId = table.nextInstanceId++;
}

Object::~Object()
{
    ObjectTable& table = Table();
    table.slots[slot].object = nullptr;
    ++table.slots[slot].generation; // every Ref taken so far now reads null
    table.freeSlots.push_back(slot);
}

void Object::Destroy(Object& object)
{
    if (!object.destroyMarked)
        object.MarkDestroyed();
}

void Object::Destroy(Object* object)
{
    if (object)
        Destroy(*object);
}

void Object::DestroyImmediate(Object& object)
{
    object.DestroyNow();
}

RefBase::RefBase(const Object* object)
{
    if (object)
    {
        slot = object->slot;
        generation = object->generation;
    }
}
