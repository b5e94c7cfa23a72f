/*
 * Runs Dear ImGui for one runtime through two phases: the first opens a frame, lets components
 * issue their widgets, decides who owns the pointer and closes the frame; the second hands the
 * finished draw data to OpenGL. Window events arrive between frames and are answered from the
 * pointer state the last frame settled. Without a window the first phase still runs, taking its
 * size from RenderSystem, and the second does nothing. The context must exist before fonts or
 * phases are set up, and it must outlive both backends.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
// The overlay's frame time eases toward each new frame so the number can be read.
constexpr float FrameTimeSmoothing = 0.1f;
constexpr const char* HostWindowName = "##GuiPass";

// Dear ImGui clamps each channel to 0..1 before packing it into 8 bits, so a red of 1.5 becomes
// 255 and does not spill into its neighbour.
ImU32 Packed(const Color& color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// Latin, Greek and Cyrillic from DejaVu; the common Chinese set from WenQuanYi, merged into one font.
const ImWchar* LatinRanges()
{
    // Inclusive first/last pairs ended by a 0. The array is static because the font atlas keeps
    // the pointer and reads it only when the atlas is built, after this function has returned.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F,
                                     0x2000, 0x206F, 0x20A0, 0x20CF, 0x2100, 0x218F, 0};
    return ranges;
}
} // namespace

GuiSystem::GuiSystem(Runtime& runtime) : runtime(runtime)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // panel positions are not saved between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    BuildFonts();
    // Both callbacks capture this, so the handles are kept and the destructor removes the phases.
    guiPhase = runtime.AddPhase(FrameSlot::Gui, "GuiSystem", [this] {
        BeginFrame();
        // The bare name would mean the constructor's parameter, which the lambda does not capture;
        // this-> reaches the member.
        this->runtime.RunGuiPass();
        EndFrame();
    });
    drawPhase = runtime.AddPhase(FrameSlot::GuiOverlay, "GuiSystem", [this] { DrawFrame(); });
}

GuiSystem::~GuiSystem()
{
    // Teardown order matters: first no phase can call into this object again, then the backends
    // shut down, and the context they live in goes last.
    runtime.RemovePhase(guiPhase);
    runtime.RemovePhase(drawPhase);
    DetachWindow();
    ImGui::DestroyContext();
}

GuiSystem& GuiSystem::Get()
{
    return Runtime::Current().GetService<GuiSystem>();
}

void GuiSystem::BuildFonts()
{
    ImGuiIO& io = ImGui::GetIO();
    const bool hasLatin = std::filesystem::exists(LatinFontPath);
    const bool hasChinese = std::filesystem::exists(ChineseFontPath);
    if (!hasLatin)
        Log::Error("GuiSystem: font '", LatinFontPath,
                   "' is missing, Latin and Cyrillic use the built-in font");
    if (!hasChinese)
        Log::Error("GuiSystem: font '", ChineseFontPath, "' is missing, Chinese text shows as boxes");
    ImFontConfig config;
    config.OversampleH = 1; // a big CJK atlas: keep it to one sample a pixel
    config.PixelSnapH = true;
    // Some font must be added here even when the file is missing, because the merge below needs an
    // earlier font to join.
    font = hasLatin ? io.Fonts->AddFontFromFileTTF(LatinFontPath, BaseFontSize, &config, LatinRanges())
                    : io.Fonts->AddFontDefault();
    if (hasChinese)
    {
        // Merging adds the glyphs to the font added just before, so this call must come second,
        // and the font member already points at the combined result. The rest of the config
        // carries over.
        config.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(ChineseFontPath, BaseFontSize, &config,
                                     io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Headless there is no backend to build the atlas, and NewFrame expects it built.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height); // builds the atlas now, not in the first frame
    allFonts = hasLatin && hasChinese;
}

void GuiSystem::AttachWindow(SDL_Window* sdlWindow, void* glContext)
{
    // Attaching again replaces the earlier window; with none attached this does nothing.
    DetachWindow();
    window = sdlWindow;
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    glReady = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glReady)
        Log::Error("GuiSystem: Dear ImGui's OpenGL backend did not start; the GUI will not show");
}

void GuiSystem::DetachWindow()
{
    if (!window)
        return;
    // The SDL backend is started for every attached window, the OpenGL one may have failed, so
    // each is shut down only if it was started.
    if (glReady)
        ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    window = nullptr;
    glReady = false;
}

bool GuiSystem::HandleEvent(const SDL_Event& event)
{
    if (!window)
        return false;
    // Dear ImGui sees the event whatever the answer below, since it must track keys and buttons
    // even while the game gets them too.
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        // Having a panel open is not enough to hold back keys; a text field must be taking input.
        return ImGui::GetIO().WantTextInput;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION:
        // This is the answer of the last EndFrame, as the widgets of the coming frame are not laid
        // out yet.
        return pointerOverGui;
    default:
        return false;
    }
}

void GuiSystem::BeginFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    if (window)
    {
        // The backends fill in display size and input, so they run before ImGui::NewFrame. Without
        // a window the size is set by hand below.
        if (glReady)
            ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    }
    else
    {
        const RenderSystem& render = RenderSystem::Get();
        io.DisplaySize =
            ImVec2(static_cast<float>(render.GetScreenWidth()), static_cast<float>(render.GetScreenHeight()));
    }
    // The GUI runs on real time: it must answer at time scale 0 and while a scene loads.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    // Dear ImGui asserts that the delta time is above zero on later frames, hence the floor of
    // 0.0001 s set above.
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // These two pushes are undone by PopStyleVar(2) in EndFrame; the counts must stay equal. Zero
    // padding keeps the host's content origin at the screen corner.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // Not coming to the front on focus keeps the host below the panels when a click lands on it.
    ImGui::Begin(HostWindowName, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse);
    inFrame = true;
}

// The pointer is judged before End, while the host is still the current window, because
// IsWindowHovered without flags asks about that one.
void GuiSystem::EndFrame()
{
    // Dear ImGui counts the full-screen host as hovered everywhere; only what lies on it, or another
    // window above it, takes the pointer from the game.
    const bool overPanel = ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) && !ImGui::IsWindowHovered();
    const bool overWidget = overPanel || ImGui::IsAnyItemHovered();
    // A press begun on the see-through pass makes the host itself active (Dear ImGui's window drag)
    // for as long as it is held; it stays the game's, or its release would never reach the game.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        pressOnPass = !overWidget;
    else if (!ImGui::IsMouseDown(ImGuiMouseButton_Left))
        pressOnPass = false;
    // A slider dragged until the pointer leaves it is still active and its press did not start on
    // the pass, so the GUI keeps the pointer. A press on open ground sets pressOnPass, so the
    // active host does not count.
    pointerOverGui = overWidget || (ImGui::IsAnyItemActive() && !pressOnPass);
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Both painters must add their shapes before Render closes the frame. Their layering comes
    // from the draw list each one picks, not from this order.
    PaintUIDrawList();
    if (overlayVisible)
        DrawOverlay();
    inFrame = false;
    // The data made here stays valid until the next NewFrame, which lets DrawFrame use it in a
    // later phase.
    ImGui::Render();
    ++frames;
}

void GuiSystem::DrawFrame()
{
    if (window && glReady)
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GuiSystem::DrawOverlay()
{
    const float frameMs = Time::UnscaledDeltaTime() * 1000.0f;
    // The first frame is taken as it is, so the figure does not climb from 0. After that a tenth
    // of the gap is closed each frame: 16 ms followed by a 26 ms frame gives 17 ms.
    smoothedFrameMs = smoothedFrameMs <= 0.0f
                          ? frameMs
                          : smoothedFrameMs + (frameMs - smoothedFrameMs) * FrameTimeSmoothing;
    std::size_t objects = 0;
    for (std::size_t i = 0; i < runtime.GetSceneCount(); ++i)
        objects += runtime.GetSceneAt(i).GetObjectCount();
    const RenderSystem::FrameStats& stats = RenderSystem::Get().GetStats();
    char text[160];
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps\nobjects %zu  drawn %d  triangles %lld",
                  smoothedFrameMs, smoothedFrameMs > 0.0f ? 1000.0f / smoothedFrameMs : 0.0f, objects,
                  stats.visible, static_cast<long long>(stats.triangles));
    // The foreground list lies above every window, so panels cannot cover the figures.
    ImDrawList* overlay = ImGui::GetForegroundDrawList();
    const ImVec2 corner(8, 8);
    const ImVec2 size = ImGui::CalcTextSize(text);
    // The backing reaches 4 pixels past the text on each side: text of 100 x 36 gives a box from
    // (4, 4) to (112, 48).
    overlay->AddRectFilled(ImVec2(corner.x - 4, corner.y - 4),
                           ImVec2(corner.x + size.x + 4, corner.y + size.y + 4), IM_COL32(0, 0, 0, 140),
                           4.0f);
    overlay->AddText(corner, IM_COL32(255, 255, 255, 255), text);
}

void GuiSystem::PaintUIDrawList()
{
    // FindService may return null, and a run without a UI then paints nothing.
    const UISystem* ui = runtime.FindService<UISystem>();
    if (!ui)
        return;
    const UIDrawList* uiDrawList = &ui->GetDrawList();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    RenderBackend& backend = RenderSystem::Get().GetBackend();
    const ImTextureID fontTexture = ImGui::GetIO().Fonts->TexID;
    const auto& vertices = uiDrawList->GetVertices();
    const auto& indices = uiDrawList->GetIndices();
    for (const UIDrawCommand& command : uiDrawList->GetCommands())
    {
        const ImVec2 clipMin(command.clip.x, command.clip.y);
        const ImVec2 clipMax(command.clip.x + command.clip.width, command.clip.y + command.clip.height);
        // The last argument intersects this clip with the one already in force rather than
        // replacing it.
        draw->PushClipRect(clipMin, clipMax, true);
        if (command.kind == UIDrawKind::Text)
        {
            // A wrap width of 0 means no wrapping. The same value goes to measuring and drawing,
            // or the alignment would be computed for a different layout.
            const float wrap = command.wrap ? command.box.width : 0.0f;
            const ImVec2 size = font->CalcTextSizeA(command.fontSize, FLT_MAX, wrap, command.text.c_str());
            // The spare room is shared out by the alignment: a box at x 100, 200 wide, with text
            // 80 wide starts it at 160 for 0.5 and at 220 for 1. Text larger than its box makes
            // the room negative and spills over.
            const ImVec2 at(command.box.x + (command.box.width - size.x) * command.alignX,
                            command.box.y + (command.box.height - size.y) * command.alignY);
            draw->AddText(font, command.fontSize, at, Packed(command.color), command.text.c_str(), nullptr,
                          wrap);
        }
        else if (command.indexCount > 0)
        {
            // The toolkit's v grows upward from the texture's foot, as the card stores textures: no flip.
            const Texture* texture = command.texture ? command.texture : Texture2D::White();
            const std::uintptr_t native = backend.GetNativeTexture(*texture);
            // A native handle of 0 falls back to the font atlas texture.
            draw->PushTextureID(native ? reinterpret_cast<ImTextureID>(native) : fontTexture);
            // The reservation must match exactly what the loop writes. Indices are resolved into
            // separate vertices, so a quad of 6 indices takes 6 vertices and 6 indices.
            draw->PrimReserve(command.indexCount, command.indexCount);
            for (int i = 0; i < command.indexCount; ++i)
            {
                const UIVertex& vertex = vertices[indices[command.firstIndex + i]];
                draw->PrimWriteVtx(ImVec2(vertex.position.x, vertex.position.y),
                                   ImVec2(vertex.uv.x, vertex.uv.y), Packed(vertex.color));
                // PrimWriteVtx has already moved the counter on: if it stood at 12, the vertex is
                // number 12, the counter now reads 13, and 13 - 1 points back at it.
                draw->PrimWriteIdx(static_cast<ImDrawIdx>(draw->_VtxCurrentIdx - 1));
            }
            draw->PopTextureID();
        }
        draw->PopClipRect();
    }
}
