#pragma once

#include "engine/core/Runtime.h"

#include <string>

struct ImFont;
struct SDL_Window;
union SDL_Event;

// The immediate-mode GUI pass of a run (Dear ImGui underneath). In the Gui slot it opens a frame,
// calls every component's OnGUI inside one full-screen, see-through host window (pixel coordinates
// from the top left), adds the debug overlay and paints the UI toolkit's draw list (when the run has a UI)
// under them; after the cameras it draws the result through GL when a window is attached. Headless the same
// pass runs and draws nothing.
//
// The runners create it; a headless test that wants OnGUI calls GuiSystem::Get() once.
class GuiSystem
{
public:
    static constexpr const char* LatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* ChineseFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr float BaseFontSize = 18.0f; // pixels; larger labels scale this one font

    explicit GuiSystem(Runtime& runtime);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    static GuiSystem& Get(); // the current runtime's, made on first use

    // The windowed runner hands over its window and GL context; from then on frames are drawn.
    void AttachWindow(SDL_Window* window, void* glContext);
    void DetachWindow();
    // True when the GUI keeps this event from the game: keys while a text field has focus, the mouse
    // while it is over a widget or panel (or dragging one). Elsewhere the see-through pass lets it through.
    bool HandleEvent(const SDL_Event& event);
    // As of the last GUI frame: the pointer is over a widget or panel, or holds one.
    bool IsPointerOverGui() const { return pointerOverGui; }

    void SetOverlayVisible(bool visible) { overlayVisible = visible; }
    bool IsOverlayVisible() const { return overlayVisible; }

    // The merged Latin, Cyrillic and Chinese font: false when a font file was missing (the log says which).
    bool HasAllFonts() const { return allFonts; }
    ImFont* GetFont() const { return font; }
    // Inside the Gui slot: OnGUI code may draw.
    bool IsInFrame() const { return inFrame; }
    int GetFrameCount() const { return frames; }

private:
    void BuildFonts();
    void BeginFrame();
    void EndFrame();
    void DrawFrame();
    void DrawOverlay();
    void PaintUIDrawList();

    Runtime& runtime;
    SDL_Window* window = nullptr;
    ImFont* font = nullptr;
    Runtime::PhaseHandle guiPhase;
    Runtime::PhaseHandle drawPhase;
    float smoothedFrameMs = 0.0f;
    int frames = 0;
    bool allFonts = false;
    bool overlayVisible = true;
    bool inFrame = false;
    bool pointerOverGui = false;
    bool pressOnPass = false; // the left button went down where no widget or panel lay
    bool glReady = false;
};
