/*
 * Builds a headless scene holding the HUD, and on request the camera's input rig, for tests to
 * drive. The constructor sizes the screen and makes the parent objects first, then instantiates
 * the controls beneath them. Lookups take paths relative to the HUD's root, not to the scene.
 * Tests queue input on the script and step the runner for it to take effect.
 */
#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

// The shipped HUD of on-screen controls on a 1920 x 1080 screen (one pixel a canvas unit), under
// "UI/Canvas/Game/Controls" as in the game, with scripted fingers, keys and mouse.
class ControlsTestKit
{
public:
    explicit ControlsTestKit(bool withCameraInput = false)
    {
        runner.SetScreenSize(1920, 1080);
        Scene& scene = runner.GetScene();
        GameObject& ui = scene.CreateGameObject("UI");
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.GetTransform().SetParent(&ui.GetTransform(), false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& game = scene.CreateGameObject("Game");
        game.GetTransform().SetParent(&canvas.GetTransform(), false);
        RectTransform& area = game.AddComponent<RectTransform>();
        // Anchors in opposite corners with no size delta stretch the area over its whole parent,
        // so the HUD is laid out against the full canvas.
        area.SetAnchorMin({0, 0});
        area.SetAnchorMax({1, 1});
        area.SetSizeDelta({0, 0});
        if (withCameraInput)
        {
            GameObject& root = scene.CreateGameObject("GameCamera");
            cameraInput = Instantiate("CameraInput", &root.GetTransform());
            cameraInput->SetName("CameraInput");
        }
        hud = Instantiate("Controls", &game.GetTransform());
        hud->SetName("Controls");
    }

    // The object at a path below the HUD ("Character/OnGroundControls/Jump").
    GameObject& Find(const std::string& path) const
    {
        Transform* found = hud->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }

    template <typename T> T& Widget(const std::string& path) const
    {
        T* widget = Find(path).GetComponent<T>();
        EXPECT_NE(widget, nullptr) << path;
        return *widget;
    }

    // The screen point of an element's pivot.
    Vector2 At(const std::string& path) const
    {
        return Find(path).GetComponent<RectTransform>()->GetScreenPosition();
    }

    static float Axis(const char* name) { return CrossPlatformInput::GetAxis(name); }

    // Must stay above the script: members are built in declaration order and the script takes this
    // runner's runtime. Destruction runs the other way, so the script goes first.
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    // Null unless the kit was built with withCameraInput.
    GameObject* cameraInput = nullptr;
    GameObject* hud = nullptr;
};
