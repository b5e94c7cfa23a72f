/*
 * Registers HumanoidNPC with the component types through a static initialiser, so no function here
 * has to be called for it.
 */
#include "game/population/HumanoidNPC.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/population/SmartHumanoidController.h"

static const bool humanoidNpcType = ComponentTypes::Register<HumanoidNPC>("HumanoidNPC");

void HumanoidNPC::Smash()
{
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    if (!smart)
        return;
}
