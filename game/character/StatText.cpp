/*
 * Writes the stat's current value, without decimals, into a text that is looked up on the first
 * update if none was assigned.
 */
#include "game/character/StatText.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

static const bool statTextType = ComponentTypes::Register<StatText>("StatText");

void StatText::Reflect(FieldVisitor& visitor)
{
    CharacterStatDisplay::Reflect(visitor);
    visitor.Field("text", text);
}

void StatText::UpdateDisplayValue()
{
    // The flag keeps a failed search from being repeated and logged on later updates.
    if (!text && !textLookedUp)
    {
        textLookedUp = true;
        text = GetComponent<Text>();
        if (!text)
        {
            Log::Error("Can't find Text");
            SetEnabled(false);
        }
    }
    if (Text* shown = text.Get())
        shown->SetText(FormatFixed(current, 0));
}
