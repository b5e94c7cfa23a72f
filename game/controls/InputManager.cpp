/*
 * Keeps the array of input channels and has one preset, a GameInput on the same object, refill it.
 * OnCreate builds the channels and gathers the presets, and SetInputPreset picks from that list by
 * kind. GameUpdate clears the valid flags if the current preset wants that, switches when the
 * wanted kind differs, then hands the array to the active preset.
 */
#include "game/controls/InputManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CameraInstance.h"
#include "game/controls/GameInput.h"
#include "game/controls/InputWrapper.h"
#include "game/controls/MobileControls.h"

static const bool inputManagerType = ComponentTypes::Register<InputManager>("InputManager");

namespace
{
// The channels each group switches: the camera's first, the character's after.
constexpr int CameraMoveFirst = static_cast<int>(InputType::Pan);
constexpr int CameraMoveLast = static_cast<int>(InputType::Aim);
constexpr int CharacterFirst = static_cast<int>(InputType::Fire);
constexpr int CharacterLast = static_cast<int>(InputType::Action);
} // namespace

InputManager& InputManager::Instance()
{
    return CameraInstance::CreateInstance<InputManager>("CameraInput");
}

void InputManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("FilterInput", filterInput);
    visitor.Field("InputPreset", inputPreset);
}

void InputManager::OnCreate()
{
    RegisterInstance(*this);
    for (int index = 0; index < InputTypeCount; ++index)
        inputs[index] = Input{false, static_cast<InputType>(index), {}, false};
    gameInputs.clear();
    // The list is built only here, so SetInputPreset can't find a preset added to the object
    // later.
    for (GameInput* preset : GetComponents<GameInput>())
        gameInputs.emplace_back(*preset);
    SetInputPreset(inputPreset);
    // The channels were built disabled above, and a preset's writes to a disabled channel are
    // ignored.
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnStart()
{
    // The game always runs as on the device: the framework's touch layer is live (and idle, with
    // no layout), and the framework presets read it.
    mobileInput = true;
    MobileControls& touch = MobileControls::Instance();
    touch.GetGameObject().SetActive(true);
    touch.SetEnabled(true);
}

void InputManager::OnDestroy()
{
    SingleInstance<InputManager>::Unregister(*this);
}

void InputManager::SetInputPreset(InputPreset preset)
{
    for (const Ref<GameInput>& each : gameInputs)
        if (GameInput* candidate = each.Get(); candidate && candidate->PresetType() == preset)
        {
            currInput = candidate;
            // Set only on a match, so a failed request leaves the wanted kind as it was.
            inputPreset = preset;
            missingPresetLogged.reset();
            return;
        }
    // An empty optional differs from every kind, so the first miss logs. GameUpdate's retries for
    // the same kind stay quiet until a match resets it or a different kind is missed.
    if (missingPresetLogged != preset)
    {
        Log::Error("InputManager on '", GetName(), "': no input preset of kind ", static_cast<int>(preset),
                   " on this object; keeping the current one");
        missingPresetLogged = preset;
    }
}

GameInput* InputManager::GetInputPresetCurrent() const
{
    return currInput.Get();
}

void InputManager::EnableInputGroup(InputGroup group, bool status)
{
    auto enable = [this, status](int first, int last) {
        for (int index = first; index <= last; ++index)
            inputs[index].Enabled = status;
    };
    switch (group)
    {
    case InputGroup::CameraMove:
        enable(CameraMoveFirst, CameraMoveLast);
        break;
    case InputGroup::Character:
        enable(CharacterFirst, CharacterLast);
        break;
    case InputGroup::All:
        // Index 18, InputLast, lies outside both ranges above, so only this case switches it.
        enable(0, InputTypeCount - 1);
        break;
    case InputGroup::None:
        break;
    }
}

void InputManager::ResetInputArray()
{
    for (Input& input : inputs)
        input.Valid = false;
}

void InputManager::GameUpdate()
{
    InputWrapper::Mobile = mobileInput;
    isValid = true;
    GameInput* preset = currInput.Get();
    if (preset && preset->ResetsInputArray())
        ResetInputArray();
    // SetWantedPreset only stores the kind; the switch happens here, in time for this frame's
    // update.
    if (!preset || preset->PresetType() != inputPreset)
        SetInputPreset(inputPreset);
    if (GameInput* active = currInput.Get())
        active->UpdateInput(inputs);
}
