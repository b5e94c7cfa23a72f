/*
 * Registers the helicopter's type and answers whether it stands; without a HelicopterController in
 * charge the answer is yes.
 */
#include "game/vehicles/DrivableHelicopter.h"

#include "engine/core/GameObject.h"
#include "game/vehicles/HelicopterController.h"

static const bool drivableHelicopterType = ComponentTypes::Register<DrivableHelicopter>("DrivableHelicopter");

bool DrivableHelicopter::IsGrounded() const
{
    const auto* flown = dynamic_cast<const HelicopterController*>(GetController());
    return !flown || flown->IsGrounded;
}
