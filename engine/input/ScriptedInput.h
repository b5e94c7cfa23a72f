#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/VirtualAxis.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class InputService;
class Runtime;

// Input for tests, written as a timetable: each action runs at the start of the frame with that
// number (0 for the first Step), before the frame's latch, exactly as if the player had done it
// between the two frames.
//
//   ScriptedInput script(runner.GetRuntime());
//   script.Touch(3, 0, {960, 540});  // finger 0 goes down before frame 3
//   script.MoveTouch(5, 0, {990, 540});
//   script.EndTouch(6, 0);
//   script.PressButton(8, "Jump");
//   script.PressMouse(9, MouseButton::Left, {100, 200});
class ScriptedInput
{
public:
    using Action = std::function<void(InputService&)>;

    explicit ScriptedInput(Runtime& runtime);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void At(int frame, Action action);
    void PressKey(int frame, KeyCode key);
    void ReleaseKey(int frame, KeyCode key);
    void Touch(int frame, int finger, Vector2 position);
    void MoveTouch(int frame, int finger, Vector2 position);
    void EndTouch(int frame, int finger);
    // The mouse: moved to position and pressed there (the left button is also finger 0), released
    // where it is, moved with its button held or not.
    void PressMouse(int frame, MouseButton button, Vector2 position);
    void ReleaseMouse(int frame, MouseButton button);
    void MovePointer(int frame, Vector2 position);
    void PressButton(int frame, const std::string& name);
    void ReleaseButton(int frame, const std::string& name);
    // Through an axis of the script's own, registered under the name at the first such frame.
    void SetAxis(int frame, const std::string& name, float value);

private:
    void RunDue();

    Runtime& runtime;
    std::multimap<int, Action> timetable;
    std::map<std::string, VirtualAxis> axes;
    int phase;
};
