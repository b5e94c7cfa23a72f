#pragma once

// The HUD's dead screen on a headless canvas, bound to a death manager (tests only): the panel manager
// with the game panel open first, and the dead panel with its black overlay and message.

#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/character/PlayerDieManager.h"
#include "game/ui/MenuPanelManager.h"

struct DeadScreenKit
{
    DeadScreenKit(HeadlessRunner& runner, PlayerDieManager& deaths) : runner(runner)
    {
        Scene& scene = runner.GetScene();
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.SetActive(false); // the panels first, then the manager's start opens the game panel
        menu = &canvas.AddComponent<MenuPanelManager>();
        game = &Panel("Game");
        dead = &Panel("Dead");
        dead->GetGameObject().SetActive(false);
        GameObject& blackObject = scene.CreateGameObject("BlackScreen");
        blackObject.GetTransform().SetParent(&dead->GetTransform(), false);
        blackObject.AddComponent<RectTransform>();
        black = &blackObject.AddComponent<UIImage>();
        black->SetColor(Color(0, 0, 0, 0));
        GameObject& messageObject = scene.CreateGameObject("DeadMessage");
        messageObject.GetTransform().SetParent(&dead->GetTransform(), false);
        messageObject.AddComponent<RectTransform>();
        message = &messageObject.AddComponent<Text>();
        menu->SetFirstOpen(game);
        canvas.SetActive(true);
        deaths.Links = {menu, dead, black, message};
    }

    Animator& Panel(const char* name)
    {
        GameObject& panel = runner.GetScene().CreateGameObject(name);
        panel.GetTransform().SetParent(&canvas.GetTransform(), false);
        panel.AddComponent<RectTransform>();
        Animator& animator = panel.AddComponent<Animator>();
        animator.SetController("MenuPanel");
        return animator;
    }

    float Overlay() const { return black->GetColor().a; }
    bool DeadShown() const { return dead->GetGameObject().IsActiveSelf(); }

    HeadlessRunner& runner;
    GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
    MenuPanelManager* menu = nullptr;
    Animator* game = nullptr;
    Animator* dead = nullptr;
    UIImage* black = nullptr;
    Text* message = nullptr;
};
