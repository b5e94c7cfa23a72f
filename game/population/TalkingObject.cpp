/*
 * Picks a phrase of the requested kind, draws one of its clips and then draws again to decide
 * whether it is heard. The end of the silence that follows is kept in game time, and requests
 * before it are dropped.
 */
#include "game/population/TalkingObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/population/BaseNPC.h"

static const bool talkingObjectType = ComponentTypes::Register<TalkingObject>("TalkingObject");

void TalkingObject::Phrase::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Type", Type);
    visitor.Field("Clips", Clips);
    visitor.Field("ChanceToProc", ChanceToProc);
}

void TalkingObject::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Phrases", Phrases);
}

void TalkingObject::OnCreate()
{
    audioSource = GetComponent<AudioSource>();
}

// The first phrase of the type wins; a second entry of the same type is never reached.
const TalkingObject::Phrase* TalkingObject::FindPhrase(PhraseType type) const
{
    for (const Phrase& phrase : Phrases)
        if (phrase.Type == type)
            return &phrase;
    return nullptr;
}

void TalkingObject::TalkPhraseOfType(PhraseType type)
{
    if (Time::CurrentTime() < nextAvaibleTalkTime)
        return;
    const Phrase* phrase = FindPhrase(type);
    // Leaving here or for want of a clip sets no silence, so the next request is tried at once.
    if (!phrase || phrase->Clips.empty())
        return;
    Random& draws = random ? *random : Random::Global();
    const std::string& clipName = *draws.Choice(phrase->Clips);
    std::shared_ptr<const AudioClip> clip =
        clipName.empty() ? nullptr : AudioSystem::Of(*this).GetClip(clipName);
    if (!clip)
        return;
    // A 3 s clip brings 3 s of silence when the chance fails and 6 s when it succeeds, even
    // without an audio source.
    float silence = clip->GetLength();
    if (draws.Value() <= phrase->ChanceToProc)
    {
        if (AudioSource* source = audioSource.Get())
        {
            source->SetClip(clip);
            source->Play();
        }
        silence *= SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = Time::CurrentTime() + silence;
}

bool TalkingObject::IsGreetingAvaible()
{
    // Looked up on first need and again whenever the reference is empty.
    if (!parentNPC.Get())
        parentNPC = GetComponentInParent<BaseNPC>();
    const BaseNPC* npc = parentNPC.Get();
    return npc && npc->CurrentControllerType() == NPCControllerType::Simple;
}
