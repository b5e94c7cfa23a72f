/*
 * Hands volume changes to the shared SoundManager and keeps no value of its own, so the sliders
 * and the rest of the game work on the same volumes.
 */
#include "game/core/LocalSoundManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "game/core/SoundManager.h"

static const bool localSoundManagerType = ComponentTypes::Register<LocalSoundManager>("LocalSoundManager");

void LocalSoundManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("SetSoundVolume", &LocalSoundManager::SetSoundVolume);
    methods.Add("SetMusicVolume", &LocalSoundManager::SetMusicVolume);
}

void LocalSoundManager::SetSoundVolume(float value)
{
    SoundManager::Instance().SetSoundValue(value);
}

void LocalSoundManager::SetMusicVolume(float value)
{
    SoundManager::Instance().SetMusicValue(value);
}

void LocalSoundManager::OnStart()
{
    SoundManager& sound = SoundManager::Instance();
    // Writing back the value just read is not redundant: the setter call is what notifies the
    // listeners.
    sound.SetSoundValue(sound.GetSoundValue());
    sound.SetMusicValue(sound.GetMusicValue());
}
