#pragma once

#include "engine/core/Component.h"

// A holder of combo effects that need no model: at its start it moves under the combo manager, so its
// effects live and go with the manager's scene.
class CombosPlaceholder : public Component
{
protected:
    void OnStart() override;
};
