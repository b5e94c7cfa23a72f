#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/GPSManager.h"

// Keeps the GPS on exactly while the hero rides, whatever the vehicle, for scenes whose vehicles do
// not switch it themselves.
class GPSEnableHelper : public Component
{
public:
    Ref<GPSManager> manager;

protected:
    void OnStart() override;
    void OnUpdate() override;
};
