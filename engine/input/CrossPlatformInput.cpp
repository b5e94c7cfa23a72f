/*
 * Each call finds the current runtime's virtual input layer afresh and forwards to it, so no state
 * is held here and a change of runtime takes effect at the next call. When there is no runtime,
 * queries return a neutral value and commands do nothing.
 */
#include "engine/input/CrossPlatformInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"

// Null only when no runtime is current, so callers must test the result. TryCurrent is used
// because having none is an ordinary case here.
static VirtualInput* CurrentLayer()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetService<InputService>().GetVirtual() : nullptr;
}

VirtualAxis CrossPlatformInput::CreateAxis(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    // Without a layer the axis is default-constructed, tied to neither a layer nor the name.
    return layer ? VirtualAxis(*layer, name) : VirtualAxis();
}

bool CrossPlatformInput::IsAxisRegistered(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    // The null test comes first, so the layer is not touched when there is none.
    return layer && layer->IsAxisRegistered(name);
}

void CrossPlatformInput::UnregisterAxis(const std::string& name)
{
    if (VirtualInput* layer = CurrentLayer())
        layer->UnregisterAxis(name);
}

float CrossPlatformInput::GetAxis(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    return layer ? layer->GetAxis(name) : 0.0f;
}

bool CrossPlatformInput::IsButtonRegistered(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    return layer && layer->IsButtonRegistered(name);
}

void CrossPlatformInput::PressButton(const std::string& name)
{
    if (VirtualInput* layer = CurrentLayer())
        layer->PressButton(name);
}

void CrossPlatformInput::ReleaseButton(const std::string& name)
{
    if (VirtualInput* layer = CurrentLayer())
        layer->ReleaseButton(name);
}

bool CrossPlatformInput::GetButton(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    return layer && layer->GetButton(name);
}

bool CrossPlatformInput::GetButtonDown(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    return layer && layer->GetButtonDown(name);
}

bool CrossPlatformInput::GetButtonUp(const std::string& name)
{
    VirtualInput* layer = CurrentLayer();
    return layer && layer->GetButtonUp(name);
}
