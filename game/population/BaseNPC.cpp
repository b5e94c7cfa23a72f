#include "game/population/BaseNPC.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

static const bool baseNpcType = ComponentTypes::Register<BaseNPC>("BaseNPC");

void BaseNPC::ControllerSlot::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Type", Type);
    visitor.Field("Controller", Controller);
}

void BaseNPC::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("QuietControllerType", QuietControllerType);
    visitor.Field("Controllers", Controllers);
}

void BaseNPC::ChangeController(NPCControllerType kind, BaseControllerNPC*& controller)
{
    if (currentController.Get() && currentType == kind)
    {
        controller = currentController.Get();
        return;
    }
    controller = nullptr;
    for (const ControllerSlot& slot : Controllers)
        if (slot.Type == kind && slot.Controller.Get())
        {
            controller = slot.Controller.Get();
            break;
        }
    if (!controller)
    {
        Log::Error("Controller type '", ToString(kind), "' for NPC '", GetGameObject().GetName(),
                   "' not assigned!");
        return;
    }
    if (BaseControllerNPC* current = currentController.Get())
        current->DeInit();
    controller->Init();
    currentController = controller;
    currentType = kind;
}
