#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>

class Texture;

struct GUIStyle
{
    float fontSize = 18.0f; // pixels
    Color color = Color::White;
    bool shadow = false; // a dark copy one pixel down-right, for text over the world
    float alignX = 0.0f; // 0 left, 0.5 centred, 1 right
    float alignY = 0.0f; // 0 top, 0.5 middle, 1 bottom
};

// The immediate-mode calls OnGUI code makes: rectangles in pixels from the top left of the screen.
// Outside the GUI pass they draw nothing and answer as if untouched (a logged error says who called).
// Interactive calls return the new value (or true on the frame a button is clicked).
class GUI
{
public:
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
    static void Box(const Rect& rect, const std::string& text = {},
                    const Color& fill = Color(0, 0, 0, 0.55f));
    static bool Button(const Rect& rect, const std::string& text);
    static void DrawTexture(const Rect& rect, const Texture& texture, const Color& tint = Color::White);
    // Turned by degrees (clockwise on screen) about the rect's centre.
    static void DrawTextureRotated(const Rect& rect, const Texture& texture, float degrees,
                                   const Color& tint = Color::White);
    static bool Toggle(const Rect& rect, bool value, const std::string& text);
    static float HorizontalSlider(const Rect& rect, float value, float min, float max);
    static std::string TextField(const Rect& rect, const std::string& text);
    static float FloatField(const Rect& rect, const std::string& label, float value);

    // A panel of the given size placed from the screen's top right by offset and kept on screen;
    // every Begin needs its End. Inside, widgets flow top to bottom.
    static void BeginPanel(const std::string& title, float width, float height, float offsetX = 10.0f,
                           float offsetY = 10.0f);
    static void EndPanel();
    static void Header(const std::string& text);
    static bool PanelButton(const std::string& text);
    static bool PanelToggle(const std::string& text, bool value);
    static float PanelSlider(const std::string& text, float value, float min, float max);
    static float PanelFloat(const std::string& text, float value);
    static std::string PanelTextField(const std::string& text, const std::string& value);
    static void PanelLabel(const std::string& text);
    static void BeginScrollView(const std::string& id, float height);
    static void EndScrollView();
};
