/*
 * Stores input actions by frame number and plays the ones that are due from a phase it adds to the
 * Runtime. The public calls only queue a function; RunDue later hands it the InputService, and the
 * action then drives the platform layer or the virtual layer. The phase calls back into this
 * object, so the Runtime must outlive the script.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"

ScriptedInput::ScriptedInput(Runtime& runtime) : runtime(runtime)
{
    runtime.GetService<InputService>();
    phase = runtime.AddPhase(FrameSlot::ScriptedEvents, "ScriptedInput", [this] { RunDue(); });
}

ScriptedInput::~ScriptedInput()
{
    // The phase's function holds this, so it must be gone before the object is.
    runtime.RemovePhase(phase);
}

void ScriptedInput::RunDue()
{
    InputService& input = runtime.GetService<InputService>();
    int frame = runtime.GetTime().frameCount;
    auto [first, last] = timetable.equal_range(frame);
    // The due actions are copied out and erased before any of them runs, because an action may
    // itself call At and change the timetable. Only the exact frame number is looked up, so such
    // an action should name a later frame.
    std::vector<Action> due;
    for (auto entry = first; entry != last; ++entry)
        due.push_back(entry->second);
    timetable.erase(first, last);
    for (Action& action : due)
        action(input);
}

void ScriptedInput::At(int frame, Action action)
{
    // A multimap keeps entries with equal keys in the order they were added, so actions for one
    // frame run in the order the script lists them.
    timetable.emplace(frame, std::move(action));
}

void ScriptedInput::PressKey(int frame, KeyCode key)
{
    At(frame, [key](InputService& input) { input.GetPlatform().SetKey(key, true); });
}

void ScriptedInput::ReleaseKey(int frame, KeyCode key)
{
    At(frame, [key](InputService& input) { input.GetPlatform().SetKey(key, false); });
}

void ScriptedInput::Touch(int frame, int finger, Vector2 position)
{
    At(frame, [finger, position](InputService& input) { input.GetPlatform().BeginTouch(finger, position); });
}

void ScriptedInput::MoveTouch(int frame, int finger, Vector2 position)
{
    At(frame, [finger, position](InputService& input) { input.GetPlatform().MoveTouch(finger, position); });
}

void ScriptedInput::EndTouch(int frame, int finger)
{
    At(frame, [finger](InputService& input) { input.GetPlatform().EndTouch(finger); });
}

void ScriptedInput::PressMouse(int frame, MouseButton button, Vector2 position)
{
    At(frame, [button, position](InputService& input) {
        // Moving first makes the press, and the touch it begins, start at the given position.
        input.GetPlatform().MovePointer(position);
        input.GetPlatform().SetMouseButton(button, true);
    });
}

void ScriptedInput::ReleaseMouse(int frame, MouseButton button)
{
    At(frame, [button](InputService& input) { input.GetPlatform().SetMouseButton(button, false); });
}

void ScriptedInput::MovePointer(int frame, Vector2 position)
{
    At(frame, [position](InputService& input) { input.GetPlatform().MovePointer(position); });
}

void ScriptedInput::PressButton(int frame, const std::string& name)
{
    // The name is captured by value because the action runs frames later, when the caller's string
    // may be gone.
    At(frame, [name](InputService& input) { input.GetVirtual().PressButton(name); });
}

void ScriptedInput::ReleaseButton(int frame, const std::string& name)
{
    At(frame, [name](InputService& input) { input.GetVirtual().ReleaseButton(name); });
}

void ScriptedInput::SetAxis(int frame, const std::string& name, float value)
{
    At(frame, [this, name, value](InputService& input) {
        auto found = axes.find(name);
        // The axis is made once and kept in axes, so later calls for the name write to the same
        // one; a second axis would be refused as a duplicate. If some other widget already owns
        // the name, the script's axis stays unregistered and its values are not read by name.
        if (found == axes.end())
            found = axes.emplace(name, VirtualAxis(input.GetVirtual(), name)).first;
        found->second.Update(value);
    });
}
