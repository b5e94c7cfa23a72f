/*
 * Shows a description box and hides it again after a given time. ShowInfo starts a Timer routine
 * kept in pendingHide, and HideInfo, also run on disable, stops it and hides the box at once.
 */
#include "game/ui/UIDescriptor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

static const bool uiDescriptorType = ComponentTypes::Register<UIDescriptor>("UIDescriptor");

UIDescriptor& UIDescriptor::Instance()
{
    // Dereferenced unchecked: call it only while a descriptor is registered, from OnCreate until
    // OnDestroy.
    return *FindInstance<UIDescriptor>({InstanceKind::Registered});
}

void UIDescriptor::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Container", Container);
    visitor.Field("DescriptionText", DescriptionText);
}

void UIDescriptor::ShowInfo(RectTransform*, const std::string& description, float showedTime)
{
    SetShown(true);
    if (Text* text = DescriptionText.Get())
        text->SetText(description);
    Log::Info("描述:", description);
    // Without this an earlier timer would cut the new text short: two 5-second calls 3 seconds
    // apart would hide the second after 2.
    StopRoutine(pendingHide);
    pendingHide = StartRoutine(Timer(showedTime, [this] { SetShown(false); }));
}

void UIDescriptor::HideInfo()
{
    StopRoutine(pendingHide);
    SetShown(false);
}

bool UIDescriptor::IsShown() const
{
    GameObject* box = Container.Get();
    return box && box->IsActiveSelf();
}

void UIDescriptor::OnCreate()
{
    RegisterInstance(*this);
}

void UIDescriptor::OnDisable()
{
    HideInfo();
}

void UIDescriptor::OnDestroy()
{
    SingleInstance<UIDescriptor>::Unregister(*this);
}

Routine UIDescriptor::Timer(float time, std::function<void()> afterAction)
{
    co_await Wait::Realtime(time);
    afterAction();
}

void UIDescriptor::SetShown(bool shown)
{
    if (GameObject* box = Container.Get())
        box->SetActive(shown);
}
