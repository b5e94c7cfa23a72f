#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/MenuPanelManager.h"

// The dead screen's pieces in the HUD: the panel manager that shows it, the panel, its black overlay
// and the message typed over it.
struct UILinks
{
    Ref<MenuPanelManager> MenuManager;
    Ref<Animator> DeadPanel;
    Ref<UIImage> BlackScreen;
    Ref<Text> DeadMessageText;

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("MenuManager", MenuManager);
        visitor.Field("DeadPanel", DeadPanel);
        visitor.Field("BlackScreen", BlackScreen);
        visitor.Field("DeadMessageText", DeadMessageText);
    }
};
