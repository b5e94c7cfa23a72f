/*
 * Fills a runner's scene with a synthetic UI tree for benchmarks. BuildHud makes one canvas and
 * hangs panels under it, while AddElement creates, parents and sizes every rect below the canvas.
 */
#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

inline RectTransform& AddElement(HeadlessRunner& runner, GameObject& parent, Vector2 position, Vector2 size)
{
    GameObject& object = runner.GetScene().CreateGameObject("Element");
    RectTransform& rect = object.AddComponent<RectTransform>();
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A HUD of `elements` elements in panels of four: a picture, a label, a button and a bar, spread
// over the screen like a game's HUD and menus.
inline void BuildHud(HeadlessRunner& runner, int elements)
{
    GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Integer division drops a remainder: 10 elements give 2 panels, and fewer than 4 leave the
    // canvas empty. The canvas and the panels' own rects come on top of the requested count.
    for (int panelIndex = 0; panelIndex < elements / 4; ++panelIndex)
    {
        // Ten columns by ten rows: panel 23 is in column 3, row 2, so it sits at (-260, -250).
        // Panel 100 lands on panel 0's place again.
        Vector2 place{static_cast<float>(panelIndex % 10) * 180.0f - 800.0f,
                      static_cast<float>(panelIndex / 10 % 10) * 100.0f - 450.0f};
        GameObject& panel = AddElement(runner, canvas, place, {170, 90}).GetGameObject();
        AddElement(runner, panel, {-60, 0}, {40, 40}).GetGameObject().AddComponent<UIImage>();
        AddElement(runner, panel, {20, 25}, {120, 30})
            .GetGameObject()
            .AddComponent<Text>()
            .SetText("生命 Health");
        GameObject& button = AddElement(runner, panel, {20, -5}, {120, 30}).GetGameObject();
        button.AddComponent<UIImage>();
        button.AddComponent<Button>();
        GameObject& bar = AddElement(runner, panel, {20, -35}, {120, 12}).GetGameObject();
        bar.AddComponent<UIImage>();
        bar.AddComponent<Slider>().SetValue(0.5f);
    }
}
