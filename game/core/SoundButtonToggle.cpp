#include "game/core/SoundButtonToggle.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool soundButtonToggleType = ComponentTypes::Register<SoundButtonToggle>("SoundButtonToggle");

// What switching the sound on gives when the channel had been turned all the way down.
constexpr float VolumeWhenSwitchedOn = 0.5f;

void SoundButtonToggle::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ValueSlider", ValueSlider);
    visitor.Field("Type", Type);
}

void SoundButtonToggle::OnCreate()
{
    toggle = GetGameObject().GetComponent<Toggle>();
    SoundManager::Instance().AddValueChangeByType(Type, *this, [this](float value) { ShowValue(value); });
    if (Toggle* own = toggle.Get())
        own->ValueChanged.Add(*this, &SoundButtonToggle::OnToggleChanged);
}

void SoundButtonToggle::OnStart()
{
    ShowValue(SoundManager::Instance().GetValueByType(Type));
}

void SoundButtonToggle::ShowValue(float value)
{
    // Without notifying: the channel's listeners run before it keeps the new volume, and a press
    // handled from here would read the old one and push it over the slider.
    if (Toggle* own = toggle.Get())
        own->SetIsOnWithoutNotify(value > 0.0f);
}

void SoundButtonToggle::OnToggleChanged(bool isOn)
{
    SoundManager& sound = SoundManager::Instance();
    float current = sound.GetValueByType(Type);
    float volume = !isOn ? 0.0f : current > 0.0f ? current : VolumeWhenSwitchedOn;
    sound.SetValueByType(volume, Type);
    Slider* slider = ValueSlider.Get();
    if (!slider)
        return;
    if (!isOn && slider->GetValue() > 0.0f)
        slider->SetValue(0.0f);
    else if (isOn && slider->GetValue() == 0.0f)
        slider->SetValue(volume);
}
