#pragma once

#include "engine/ui/Graphic.h"

#include <string>

// Where text sits in its rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 label. The font covers Latin, Cyrillic and CJK; the renderer lays the glyphs out. The font
// size is in reference units, like the layout, and scales with the canvas.
class Text : public Graphic
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    TextAnchor GetAlignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool IsWrapping() const { return wrap; }
    void SetWrapping(bool value) { wrap = value; }

    void Emit(UIDrawList& list, const UIDrawContext& context) override;

private:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};
