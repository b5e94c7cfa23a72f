#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/controls/InputType.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

class GameInput;

// The input channels: one typed record per InputType, refreshed once a frame by the active preset
// (a GameInput on the same object) and read by the player driver, vehicles and camera modes. A value
// counts only in the frame its preset wrote it: the game's preset clears every flag first.
class InputManager : public Component
{
public:
    // One channel.
    class Input
    {
    public:
        using Boxed = std::variant<std::monostate, bool, float, Vector2, Vector3>;

        bool Valid = false; // written since the last clear
        InputType Type = InputType::Pan;
        Boxed Value;          // empty until first written
        bool Enabled = false; // false: preset writes are ignored
    };
    using Channels = std::array<Input, InputTypeCount>;

    static constexpr float DoubleClickTimeout = 0.25f; // seconds, for the framework presets

    // The one manager: found in the scene, or made as "CameraInput" under the camera root.
    static InputManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    Input& GetInput(InputType kind) { return inputs[static_cast<int>(kind)]; }
    // The value when the channel is valid, else the default; Enabled plays no part. A value of another
    // kind is a bug in its writer: std::bad_variant_access.
    template <typename T> T GetInput(InputType kind, T defaultValue) const
    {
        const Input& input = inputs[static_cast<int>(kind)];
        return input.Valid ? std::get<T>(input.Value) : defaultValue;
    }

    void SetInputPreset(InputPreset preset);
    InputPreset GetWantedPreset() const { return inputPreset; }
    void SetWantedPreset(InputPreset preset) { inputPreset = preset; }
    GameInput* GetInputPresetCurrent() const;
    Channels& GetInputArray() { return inputs; }
    void EnableInputGroup(InputGroup group, bool status);
    void ResetInputArray();

    bool GetFilterInput() const { return filterInput; }
    bool IsMobileInput() const { return mobileInput; }
    bool IsValid() const { return isValid; }

    // The per-frame refresh: the camera manager calls it before its mode's own update.
    void GameUpdate();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool filterInput = true; // only the framework presets consult it
    InputPreset inputPreset = InputPreset::ThirdPerson;
    bool mobileInput = false;
    bool isValid = false;
    Channels inputs;
    std::vector<Ref<GameInput>> gameInputs;
    Ref<GameInput> currInput;
    std::optional<InputPreset> missingPresetLogged; // so a scene without the preset logs once, not per frame
};
