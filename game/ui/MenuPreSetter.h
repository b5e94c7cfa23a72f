#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuPanelManager;

// Prepares the menu as its scene is created, before any panel opens: a game left paused runs again,
// and a scene change that asked for the levels page gets it, once.
class MenuPreSetter : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    Ref<MenuPanelManager> menuPanelManager;
    Ref<Animator> levelsPanel;
};
