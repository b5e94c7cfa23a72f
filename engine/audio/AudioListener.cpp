/*
 * Registers the listener component under its name and keeps it known to its audio system only
 * while enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"

static const bool audioListenerType = ComponentTypes::Register<AudioListener>("AudioListener");

void AudioListener::OnEnable()
{
    AudioSystem::Of(*this).Add(*this);
}

void AudioListener::OnDisable()
{
    AudioSystem::Of(*this).Remove(*this);
}
