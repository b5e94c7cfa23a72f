/*
 * Moves the slider on the same object to its channel's volume at creation, and does nothing where
 * there is no slider.
 */
#include "game/core/SoundSliderController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

static const bool soundSliderControllerType =
    ComponentTypes::Register<SoundSliderController>("SoundSliderController");

void SoundSliderController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SoundType", SoundType);
}

void SoundSliderController::OnCreate()
{
    // GetValueByType ignores mutes, so a muted channel still shows its kept volume.
    if (Slider* slider = GetGameObject().GetComponent<Slider>())
        slider->SetValue(SoundManager::Instance().GetValueByType(SoundType));
}
