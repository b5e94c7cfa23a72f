/*
 * Combines on-screen widgets and desktop keys under shared names. Axes are read live, through weak
 * references to cells that their owners keep alive. For buttons each source has its own held flag;
 * a write updates that flag and refreshes the combined one, whose state and edges the getters
 * report as of the last Latch.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Log.h"

#include <cmath>

bool VirtualInput::RegisterAxis(const std::shared_ptr<VirtualAxis::Cell>& cell)
{
    // An entry whose owner has died counts as free, so its name can be taken again and the stale
    // reference is simply overwritten below.
    if (FindAxis(cell->name))
    {
        Log::Error("VirtualInput: an axis named '", cell->name,
                   "' is already registered; the new one stays unregistered and is read by nobody");
        return false;
    }
    axes[cell->name] = cell;
    cell->registered = true;
    return true;
}

// The returned pointer does not keep the cell alive: the temporary shared_ptr is gone on return.
// Use it at once and do not store it.
const VirtualAxis::Cell* VirtualInput::FindAxis(const std::string& name) const
{
    auto found = axes.find(name);
    if (found == axes.end())
        return nullptr;
    return found->second.lock().get(); // null once the owning axis is gone
}

bool VirtualInput::IsAxisRegistered(const std::string& name) const
{
    return FindAxis(name) != nullptr;
}

void VirtualInput::UnregisterAxis(const std::string& name)
{
    auto found = axes.find(name);
    if (found == axes.end())
        return;
    // The owner may still hold the cell, so its flag is cleared to make IsRegistered turn false.
    // Its later writes then reach only itself.
    if (auto cell = found->second.lock())
        cell->registered = false;
    axes.erase(found);
}

float VirtualInput::GetAxis(const std::string& name) const
{
    const VirtualAxis::Cell* widget = FindAxis(name);
    float widgetValue = widget ? widget->value : 0.0f;
    auto desktop = desktopAxes.find(name);
    float desktopValue = desktop == desktopAxes.end() ? 0.0f : desktop->second;
    // On a tie the widget wins: 0.5 from the desktop against -0.5 from the widget gives -0.5.
    return std::fabs(desktopValue) > std::fabs(widgetValue) ? desktopValue : widgetValue;
}

void VirtualInput::SetDesktopAxis(const std::string& name, float value)
{
    desktopAxes[name] = value;
}

bool VirtualInput::IsButtonRegistered(const std::string& name) const
{
    auto found = buttons.find(name);
    return found != buttons.end() && found->second.registered;
}

// Creates the button on first use. The button getters go through here too, which is why they are
// not const.
VirtualInput::Button& VirtualInput::RegisteredButton(const std::string& name)
{
    Button& button = buttons[name];
    button.registered = true;
    return button;
}

void VirtualInput::PressButton(const std::string& name)
{
    Button& button = RegisteredButton(name);
    button.widgetHeld = true;
    Refresh(button);
}

void VirtualInput::ReleaseButton(const std::string& name)
{
    Button& button = RegisteredButton(name);
    button.widgetHeld = false;
    Refresh(button);
}

void VirtualInput::SetDesktopButton(const std::string& name, bool pressed)
{
    // Looked up directly and not through RegisteredButton, so that a desktop key leaves the button
    // unregistered.
    Button& button = buttons[name];
    button.desktopHeld = pressed;
    Refresh(button);
}

bool VirtualInput::GetButton(const std::string& name)
{
    return RegisteredButton(name).combined.IsHeld();
}

bool VirtualInput::GetButtonDown(const std::string& name)
{
    return RegisteredButton(name).combined.WentDown();
}

bool VirtualInput::GetButtonUp(const std::string& name)
{
    return RegisteredButton(name).combined.WentUp();
}

void VirtualInput::Latch()
{
    for (auto& [name, button] : buttons)
        button.combined.Latch();
}
