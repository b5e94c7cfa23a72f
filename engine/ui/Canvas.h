#pragma once

#include "engine/core/Component.h"

class RectTransform;

// The root of a screen-space UI, drawn over every camera. Its layout is in reference units: a
// 1920 x 1080 reference matched on the screen's height, so a 1280 x 720 screen has a scale factor of
// 2/3 and is 1920 units wide, and an ultra-wide one gets more units across. Canvases draw in
// sorting order (then the order they were enabled) and the one drawn last is hit first.
class Canvas final : public Component
{
public:
    static constexpr float ReferenceWidth = 1920.0f;
    static constexpr float ReferenceHeight = 1080.0f;

    void Reflect(FieldVisitor& visitor) override;

    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    float GetScaleFactor() const { return scaleFactor; } // screen pixels per reference unit
    bool IsRootCanvas() const; // no canvas above it; nested canvases are laid out by their parent
    RectTransform& GetRectTransform();

    // Fits a root canvas to the screen: called by the UI system before each layout and dispatch.
    void FitScreen(int width, int height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
};
