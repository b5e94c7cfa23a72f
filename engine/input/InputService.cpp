#include "engine/input/InputService.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

InputService::InputService(Runtime& runtime)
    : runtime(runtime), bindings(DesktopBindings::Load(AssetFiles::PathOf("config/InputBindings.json")))
{
    platformPhase = runtime.AddPhase(FrameSlot::PlatformLatch, "InputService", [this] {
        platform.SetScreenSize(Screen::Width(), Screen::Height());
        platform.Latch(static_cast<float>(this->runtime.GetTime().realtime));
        bindings.Apply(platform, layer);
    });
    virtualPhase = runtime.AddPhase(FrameSlot::VirtualLatch, "InputService", [this] { layer.Latch(); });
}

InputService::~InputService()
{
    runtime.RemovePhase(platformPhase);
    runtime.RemovePhase(virtualPhase);
}
