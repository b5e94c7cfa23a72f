#pragma once

#include "engine/core/Component.h"

// Marks the hips of a ragdoll left lying as a dead body, one that will never get up.
class RagdollMark : public Component
{
};
