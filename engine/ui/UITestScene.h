#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <string>

// The smallest world a UI test needs: a headless run, a 1920 x 1080 screen, scripted touches and
// helpers to put elements on a canvas. Elements are centre-anchored unless a test says otherwise.
class UITestScene
{
public:
    UITestScene() { runner.SetScreenSize(1920, 1080); }

    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    // A rectangle of `size` whose pivot sits `position` from its parent's centre.
    RectTransform& AddElement(const std::string& name, GameObject& parent, Vector2 position, Vector2 size)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    // An element pointers can hit.
    RectTransform& AddImage(const std::string& name, GameObject& parent, Vector2 position, Vector2 size)
    {
        RectTransform& rect = AddElement(name, parent, position, size);
        rect.GetGameObject().AddComponent<UIImage>();
        return rect;
    }

    // A tap of one finger: down before frame `frame`, up before frame + 1.
    void Tap(int frame, Vector2 at, int finger = 0)
    {
        script.Touch(frame, finger, at);
        script.EndTouch(frame + 1, finger);
    }

    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
};
