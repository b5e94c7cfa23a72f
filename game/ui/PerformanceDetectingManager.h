#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadSceneController;
class MenuPanelManager;

// Sends the player from the menu back to the device test for as long as it is not recorded as done
// (after the bonus game, for instance).
class PerformanceDetectingManager : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;

private:
    Ref<MenuPanelManager> menuPanelManager;
};
