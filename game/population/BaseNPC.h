#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/NPCControllerType.h"

#include <vector>

// An NPC: it runs one behaviour controller at a time, chosen by kind from its own list.
class BaseNPC : public Component
{
public:
    // One entry of the NPC's list: the controller it runs for a kind.
    struct ControllerSlot
    {
        NPCControllerType Type = NPCControllerType::None;
        Ref<BaseControllerNPC> Controller;
        void Reflect(FieldVisitor& visitor);
    };

    NPCControllerType QuietControllerType = NPCControllerType::Simple; // the kind it falls back to when calm
    std::vector<ControllerSlot> Controllers;

    void Reflect(FieldVisitor& visitor) override;

    BaseControllerNPC* CurrentController() const { return currentController.Get(); }
    // Already running that kind: its controller, nothing changes. Otherwise the current controller is
    // de-initialised and the list's controller of that kind initialised; none listed is logged and
    // gives null, the current one staying.
    void ChangeController(NPCControllerType kind, BaseControllerNPC*& controller);

private:
    Ref<BaseControllerNPC> currentController;
    NPCControllerType currentType = NPCControllerType::None;
};
