/*
 * Restores normal time when the menu is created and, if the Levels state is set, makes the levels
 * panel the first to open. This happens in OnCreate because the manager reads its first panel in
 * OnStart.
 */
#include "game/ui/MenuPreSetter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/MApplication.h"
#include "game/ui/MenuPanelManager.h"

static const bool menuPreSetterType = ComponentTypes::Register<MenuPreSetter>("MenuPreSetter");

void MenuPreSetter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MenuPanelManager", menuPanelManager);
    visitor.Field("LevelsPanel", levelsPanel);
}

void MenuPreSetter::OnCreate()
{
    Time::SetTimeScale(1.0f);
    if (MApplication::GetMenuState() != Constants::MenuState::Levels)
        return;
    if (MenuPanelManager* manager = menuPanelManager.Get())
        manager->SetFirstOpen(levelsPanel.Get());
    // Cleared even without a manager, so the request does not carry over to the next menu load.
    MApplication::SetMenuState(Constants::MenuState::None);
}
