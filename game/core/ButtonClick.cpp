/*
 * Offers a click handler by name that flips the saved language and hands the new one to the
 * localization manager.
 */
#include "game/core/ButtonClick.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/LocalizationManager.h"

static const bool buttonClickType = ComponentTypes::Register<ButtonClick>("ButtonClick");

void ButtonClick::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("onChangeLangClick", &ButtonClick::onChangeLangClick);
}

void ButtonClick::onChangeLangClick()
{
    // The value in the store decides, not a state kept here, so the component needs no setup
    // before the first click.
    std::string stored = KeyValueStore::Shared().GetString(LocalizationManager::LanguageKey);
    LocalizationManager::GetInstance().setLang(stored == "zh" ? "en" : "zh");
}
