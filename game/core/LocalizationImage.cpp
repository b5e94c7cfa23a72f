/*
 * Compares the manager's language with the last one applied on each update, so nothing has to
 * subscribe to language changes. The sprite is looked up only when the two differ.
 */
#include "game/core/LocalizationImage.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/UIImage.h"
#include "game/core/LocalizationManager.h"

static const bool localizationImageType = ComponentTypes::Register<LocalizationImage>("LocalizationImage");

void LocalizationImage::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("zh", zh);
    visitor.Field("en", en);
}

void LocalizationImage::OnStart()
{
    image = GetComponent<UIImage>();
    if (!image)
        Log::Error("LocalizationImage on '", GetName(), "': no image element to show");
    Apply(LocalizationManager::GetInstance().GetLanguage());
}

void LocalizationImage::OnUpdate()
{
    const std::string& language = LocalizationManager::GetInstance().GetLanguage();
    if (language != key)
        Apply(language);
}

void LocalizationImage::Apply(const std::string& language)
{
    // Recorded before the checks below, so a missing image or a language without a picture is
    // handled once and not on each frame. With "fr", Apply runs once and the picture stays.
    key = language;
    if (!image)
        return;
    if (language == "zh")
        image->SetSprite(SpriteAtlases::Find(zh));
    else if (language == "en")
        image->SetSprite(SpriteAtlases::Find(en));
}
