/*
 * Trades one finger between two look controls for the length of a press. OnCreate settles the
 * three references the rest relies on, OnPointerDown starts the trade, and pointer up, disabling
 * and a focus change all end it through HandBack. Both directions switch off the control giving up
 * the axes before the other comes on, so the two are not enabled together during a trade.
 */
#include "game/controls/LookControlsSwitcher.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "game/controls/JoyPad.h"
#include "game/controls/TouchPad.h"

static const bool lookControlsSwitcherType =
    ComponentTypes::Register<LookControlsSwitcher>("LookControlsSwitcher");

void LookControlsSwitcher::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("TouchPad", TouchPad);
    visitor.Field("JoyPad", JoyPad);
    visitor.Field("ButtonHandler", ButtonHandler);
    visitor.Field("InputButtons", InputButtons);
}

void LookControlsSwitcher::OnCreate()
{
    // References already set are kept; only empty ones are searched for. The look pad is looked
    // for under the parent, the other two on this object.
    if (!TouchPad.Get())
        if (Transform* parent = GetTransform().GetParent())
            TouchPad = parent->GetGameObject().GetComponentInChildren<::TouchPad>(true);
    if (!JoyPad.Get())
        JoyPad = GetComponent<::JoyPad>();
    if (!ButtonHandler.Get())
        ButtonHandler = GetComponent<::ButtonHandler>();
    // Names just the first one missing: with both pads absent, the log speaks of "TouchPad" alone.
    const char* missing = !TouchPad.Get()        ? "TouchPad"
                          : !JoyPad.Get()        ? "JoyPad"
                          : !ButtonHandler.Get() ? "ButtonHandler"
                                                 : nullptr;
    if (missing)
    {
        Log::Error("Can't find ", missing, " (LookControlsSwitcher on '", GetName(), "')");
        SetEnabled(false);
    }
}

void LookControlsSwitcher::OnStart()
{
    if (::JoyPad* aim = JoyPad.Get())
        aim->StartStep();
}

void LookControlsSwitcher::OnEnable()
{
    if (::JoyPad* aim = JoyPad.Get())
        aim->ResetJoypadPosition();
}

void LookControlsSwitcher::OnPointerDown(PointerEventData& data)
{
    ::TouchPad* look = TouchPad.Get();
    ::JoyPad* aim = JoyPad.Get();
    ::ButtonHandler* buttons = ButtonHandler.Get();
    // A press needs all three, so it never stops half way with the look pad off and no stick to
    // replace it.
    if (!look || !aim || !buttons)
        return;
    look->SetEnabled(false); // first, so the "_R" axes are free for the aim stick
    aim->SetEnabled(true);
    // The stick gets the same event, so it can follow the finger that pressed this button. It has
    // to be enabled by then.
    aim->OnPointerDown(data);
    for (const std::string& name : InputButtons)
        buttons->Press(name);
}

void LookControlsSwitcher::OnPointerUp(PointerEventData&)
{
    HandBack();
}

void LookControlsSwitcher::OnDisable()
{
    HandBack();
}

void LookControlsSwitcher::OnApplicationFocus(bool)
{
    // The argument is ignored: gaining focus ends a press just as losing it does.
    HandBack();
}

void LookControlsSwitcher::HandBack()
{
    ::JoyPad* aim = JoyPad.Get();
    ::TouchPad* look = TouchPad.Get();
    // Each reference is tested by itself, since this also runs from OnDisable, when OnCreate may
    // have found only some of them. No press need have come before: the look pad is enabled and
    // the buttons are released either way.
    if (aim)
    {
        aim->SetEnabled(false);
        aim->ResetJoyPad();
    }
    if (look)
        look->SetEnabled(true);
    if (::ButtonHandler* buttons = ButtonHandler.Get())
        for (const std::string& name : InputButtons)
            buttons->Release(name);
}
