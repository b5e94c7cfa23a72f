/*
 * Turns pixel rectangles and caller-held values into Dear ImGui calls. Each public call asks
 * InPass first and, when refused, returns its input or false without touching ImGui. Widgets given
 * a rectangle go through PlaceAt, which pushes an id the caller must pop, while labels, boxes and
 * textures go straight into the current window's draw list. Panel widgets flow from ImGui's cursor
 * and belong between BeginPanel and EndPanel. Edited values come back only as return values, so
 * the caller has to store them and pass them in again next frame.
 */
#include "engine/gui/GUI.h"

#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

#include <imgui.h>

#include <vector>

namespace
{
// Draw lists take a colour as one 32-bit value with 8 bits a channel. Channels outside 0 to 1
// saturate; Box's default alpha of 0.55 becomes 140.
ImU32 Packed(const Color& color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// True inside the GUI pass; otherwise logs once per call site name and refuses.
bool InPass(const char* call)
{
    // No runtime, no GUI service and a service between frames all count as outside the pass, so
    // the calls below can rely on GuiSystem and an open ImGui frame.
    Runtime* runtime = Runtime::TryCurrent();
    GuiSystem* gui = runtime ? runtime->FindService<GuiSystem>() : nullptr;
    if (gui && gui->IsInFrame())
        return true;
    Log::Error("GUI::", call, " was called outside the GUI pass (OnGUI); nothing drawn");
    return false;
}

ImVec2 Min(const Rect& rect)
{
    return ImVec2(rect.XMin(), rect.YMin());
}

ImVec2 Max(const Rect& rect)
{
    return ImVec2(rect.XMax(), rect.YMax());
}

// A zero handle falls back to the font atlas, so the draw command still carries a texture.
ImTextureID NativeTexture(const Texture& texture)
{
    const std::uintptr_t native = RenderSystem::Get().GetBackend().GetNativeTexture(texture);
    return native ? reinterpret_cast<ImTextureID>(native) : ImGui::GetIO().Fonts->TexID;
}

// Widgets at pixel rects share the host window; each gets an id from its position so two buttons with
// the same caption stay apart.
void PlaceAt(const Rect& rect)
{
    ImGui::SetCursorScreenPos(Min(rect));
    // For a rectangle at (36, 202) the id is 285084 + 21155258 = 21440342. Since it follows the
    // position, a widget that moves while being dragged or edited becomes a different one to
    // ImGui. Every caller must pop the id after its widget.
    ImGui::PushID(static_cast<int>(rect.x * 7919.0f + rect.y * 104729.0f));
}
} // namespace

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style)
{
    if (!InPass("Label"))
        return;
    ImFont* font = GuiSystem::Get().GetFont();
    // Measured with the same wrap width as it is drawn with, so wrapped lines count towards the
    // height. Alignment shares out the space left over: text 100 wide in a 260 rectangle at alignX
    // 0.5 starts 80 in. Text taller than the rectangle is not clipped, and at alignY 0.5 it sticks
    // out equally above and below.
    const ImVec2 size = font->CalcTextSizeA(style.fontSize, FLT_MAX, rect.width, text.c_str());
    const ImVec2 at(rect.x + (rect.width - size.x) * style.alignX,
                    rect.y + (rect.height - size.y) * style.alignY);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The shadow goes in first because later entries in a draw list cover earlier ones.
    if (style.shadow)
        draw->AddText(font, style.fontSize, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 200), text.c_str(),
                      nullptr, rect.width);
    draw->AddText(font, style.fontSize, at, Packed(style.color), text.c_str(), nullptr, rect.width);
}

void GUI::Box(const Rect& rect, const std::string& text, const Color& fill)
{
    if (!InPass("Box"))
        return;
    ImGui::GetWindowDrawList()->AddRectFilled(Min(rect), Max(rect), Packed(fill), 3.0f);
    // The caption is added after the fill so that it lies on top, centred along the upper edge.
    if (!text.empty())
        Label(rect, text, GUIStyle{GuiSystem::BaseFontSize, Color::White, false, 0.5f, 0.0f});
}

bool GUI::Button(const Rect& rect, const std::string& text)
{
    if (!InPass("Button"))
        return false;
    PlaceAt(rect);
    // The result is held so that the id can be popped before returning.
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(rect.width, rect.height));
    ImGui::PopID();
    return clicked;
}

void GUI::DrawTexture(const Rect& rect, const Texture& texture, const Color& tint)
{
    if (!InPass("DrawTexture"))
        return;
    // Textures keep their foot at v = 0, the screen's top is up: the top edge takes v = 1.
    ImGui::GetWindowDrawList()->AddImage(NativeTexture(texture), Min(rect), Max(rect), ImVec2(0, 1),
                                         ImVec2(1, 0), Packed(tint));
}

void GUI::DrawTextureRotated(const Rect& rect, const Texture& texture, float degrees, const Color& tint)
{
    if (!InPass("DrawTextureRotated"))
        return;
    const float radians = degrees * Mathf::Deg2Rad;
    const float c = Mathf::Cos(radians);
    const float s = Mathf::Sin(radians);
    const ImVec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    // Screen y grows down, so this turn is clockwise as seen.
    auto corner = [&](float x, float y) {
        // At 90 degrees c is 0 and s is 1, so in a 100 by 40 rectangle the top left corner (-50,
        // -20) goes to (20, -50), the upper right.
        return ImVec2(centre.x + x * c - y * s, centre.y + x * s + y * c);
    };
    // Corners and texture coordinates run in the same order: top left, top right, bottom right,
    // bottom left. Changing one list without the other twists or mirrors the image.
    ImGui::GetWindowDrawList()->AddImageQuad(NativeTexture(texture), corner(-hw, -hh), corner(hw, -hh),
                                             corner(hw, hh), corner(-hw, hh), ImVec2(0, 1), ImVec2(1, 1),
                                             ImVec2(1, 0), ImVec2(0, 0), Packed(tint));
}

bool GUI::Toggle(const Rect& rect, bool value, const std::string& text)
{
    if (!InPass("Toggle"))
        return value;
    PlaceAt(rect);
    ImGui::Checkbox(text.c_str(), &value);
    ImGui::PopID();
    return value;
}

float GUI::HorizontalSlider(const Rect& rect, float value, float min, float max)
{
    if (!InPass("HorizontalSlider"))
        return value;
    PlaceAt(rect);
    ImGui::SetNextItemWidth(rect.width);
    // The ## prefix hides the label and leaves only an id, which the pushed one keeps apart from
    // other sliders.
    ImGui::SliderFloat("##slider", &value, min, max);
    ImGui::PopID();
    // ImGui lets a value typed with Ctrl+click go past the ends, so the result is clamped here.
    // Ordering the limits first keeps this right for a reversed slider, such as one from 10 to 0.
    return Mathf::Clamp(value, Mathf::Min(min, max), Mathf::Max(min, max));
}

std::string GUI::TextField(const Rect& rect, const std::string& text)
{
    if (!InPass("TextField"))
        return text;
    PlaceAt(rect);
    std::vector<char> buffer(text.begin(), text.end());
    // ImGui edits in place and needs room to grow: 10 bytes of text get a 266-byte buffer, one
    // byte of it for the terminator. The limit counts UTF-8 bytes, so a Cyrillic letter takes two.
    buffer.resize(text.size() + 256, '\0');
    ImGui::SetNextItemWidth(rect.width);
    ImGui::InputText("##text", buffer.data(), buffer.size());
    ImGui::PopID();
    // Converting from a char pointer stops at the first zero, which drops the unused padding.
    return buffer.data();
}

float GUI::FloatField(const Rect& rect, const std::string& label, float value)
{
    if (!InPass("FloatField"))
        return value;
    PlaceAt(rect);
    // The width covers only the input box; ImGui draws the label to its right, beyond the
    // rectangle.
    ImGui::SetNextItemWidth(rect.width);
    ImGui::InputFloat(label.c_str(), &value);
    ImGui::PopID();
    return value;
}

void GUI::BeginPanel(const std::string& title, float width, float height, float offsetX, float offsetY)
{
    if (!InPass("BeginPanel"))
        return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // On a 1280-wide screen a 300-wide panel with offset 10 starts at 970. If the screen is
    // narrower than the panel, the upper limit becomes 0: the panel starts at the left edge and
    // its width shrinks to the screen.
    const float x = Mathf::Clamp(screen.x - width - offsetX, 0.0f, Mathf::Max(0.0f, screen.x - width));
    const float y = Mathf::Clamp(offsetY, 0.0f, Mathf::Max(0.0f, screen.y - height));
    // Position and size apply to the next Begin, so they must come before it. Setting them every
    // frame keeps the panel in its corner when the screen is resized.
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(Mathf::Min(width, screen.x), Mathf::Min(height, screen.y)),
                             ImGuiCond_Always);
    // The title is also the window's id, so two panels with the same title share one window. The
    // result is ignored because ImGui wants End even when Begin reports a collapsed window.
    ImGui::Begin(title.c_str(), nullptr,
                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
}

void GUI::EndPanel()
{
    if (InPass("EndPanel"))
        ImGui::End();
}

void GUI::Header(const std::string& text)
{
    if (!InPass("Header"))
        return;
    ImGui::Separator();
    // Unformatted, so a percent sign in the text is shown as it is.
    ImGui::TextUnformatted(text.c_str());
}

// Panel widgets take their id from the caption, so two with the same caption in one panel clash; a
// ## suffix tells them apart without being shown.
bool GUI::PanelButton(const std::string& text)
{
    if (!InPass("PanelButton"))
        return false;
    return ImGui::Button(text.c_str());
}

bool GUI::PanelToggle(const std::string& text, bool value)
{
    if (!InPass("PanelToggle"))
        return value;
    ImGui::Checkbox(text.c_str(), &value);
    return value;
}

float GUI::PanelSlider(const std::string& text, float value, float min, float max)
{
    if (!InPass("PanelSlider"))
        return value;
    ImGui::SliderFloat(text.c_str(), &value, min, max);
    return value;
}

float GUI::PanelFloat(const std::string& text, float value)
{
    if (!InPass("PanelFloat"))
        return value;
    ImGui::InputFloat(text.c_str(), &value);
    return value;
}

std::string GUI::PanelTextField(const std::string& text, const std::string& value)
{
    if (!InPass("PanelTextField"))
        return value;
    // Same growing buffer as in TextField, but here the label supplies the id and should stay the
    // same while the user types.
    std::vector<char> buffer(value.begin(), value.end());
    buffer.resize(value.size() + 256, '\0');
    ImGui::InputText(text.c_str(), buffer.data(), buffer.size());
    return buffer.data();
}

void GUI::PanelLabel(const std::string& text)
{
    if (!InPass("PanelLabel"))
        return;
    ImGui::TextUnformatted(text.c_str());
}

void GUI::BeginScrollView(const std::string& id, float height)
{
    if (!InPass("BeginScrollView"))
        return;
    // A width of 0 takes what is left of the panel's width, and true draws a border. The child
    // must be closed before the panel around it.
    ImGui::BeginChild(id.c_str(), ImVec2(0, height), true);
}

void GUI::EndScrollView()
{
    if (InPass("EndScrollView"))
        ImGui::EndChild();
}
