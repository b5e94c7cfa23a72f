#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class AudioSource;
class BaseNPC;
class Random;

// An NPC's voice: a phrase of the asked-for kind, now and then. Whether or not the drawn clip is
// played, the NPC keeps quiet for a while after each request, twice as long when it spoke.
class TalkingObject : public Component
{
public:
    enum class PhraseType
    {
        Greeting = 0,
        Alarm = 1,
        RunOut = 2,
        Attack = 3,
    };

    struct Phrase
    {
        PhraseType Type = PhraseType::Greeting;
        std::vector<std::string> Clips; // clip names; one is drawn per request
        float ChanceToProc = 0.0f;      // 0 .. 1
        void Reflect(FieldVisitor& visitor);
    };

    static constexpr int SuccessfulPhraseCooldownCounter = 2;

    std::vector<Phrase> Phrases;

    void Reflect(FieldVisitor& visitor) override;

    void TalkPhraseOfType(PhraseType type);
    // Only a walker on its simple controller greets whoever bumps into it.
    bool IsGreetingAvaible();
    float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }
    // The draws' source; the global one unless a test scripts it.
    void SetRandom(Random& source) { random = &source; }

protected:
    void OnCreate() override;

private:
    const Phrase* FindPhrase(PhraseType type) const;

    Ref<AudioSource> audioSource;
    Ref<BaseNPC> parentNPC;
    Random* random = nullptr;
    float nextAvaibleTalkTime = 0.0f; // game time
};
