/*
 * Fills a text element by asking the manager for the key's text at the start and again in each
 * update, so no language-change event is needed.
 */
#include "game/core/LocalizationText.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"

static const bool localizationTextType = ComponentTypes::Register<LocalizationText>("LocalizationText");

void LocalizationText::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("key", key);
}

void LocalizationText::OnStart()
{
    text = GetComponent<Text>();
    if (!text)
        Log::Error("LocalizationText on '", GetName(), "': no text element to fill");
    Refresh();
}

void LocalizationText::OnUpdate()
{
    Refresh();
}

void LocalizationText::Refresh()
{
    if (!text)
        return;
    std::string_view value = LocalizationManager::GetInstance().GetValue(key).value_or(std::string_view());
    // Runs every frame, so the element is set only when the text really differs; a missing key
    // compares as empty.
    if (text->GetText() != value)
        text->SetText(std::string(value));
}
