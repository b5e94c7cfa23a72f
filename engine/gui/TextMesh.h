#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>

// Text standing in the world (a health figure over a head): drawn by the GUI pass at its object's
// place as the main camera sees it, centred there, its letters characterSize metres tall at that
// distance, so it shrinks as it moves away. Hidden behind the camera or without a main camera.
class TextMesh : public Component
{
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float GetCharacterSize() const { return characterSize; }
    void SetCharacterSize(float metres) { characterSize = metres > 0.0f ? metres : 0.0f; }

    // Where the text lands this frame, in pixels from the screen's top left; false when it does not show.
    bool GetScreenRect(Rect& rect, float& fontSize) const;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnGUI() override;

private:
    std::string text;
    Color color = Color::White;
    float characterSize = 0.25f; // metres
};
