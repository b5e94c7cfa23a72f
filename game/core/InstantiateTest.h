#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/PerformanceTest.h"

#include <deque>
#include <string>
#include <vector>

class Random;

// Creates InstantiateObjectsCount objects from templates over DetectingTime seconds, keeping at
// most MaxObjectOnScene of them. Its score is the Result it starts with, less 10 per failed creation.
class InstantiateTest : public PerformanceTest
{
public:
    static constexpr float FailurePenalty = 10.0f;

    void Reflect(FieldVisitor& visitor) override;
    void Init() override;
    void EndTesting() override;

    // The random choices of templates and places; the game's shared one unless a test gives another.
    void SetRandom(Random& value) { random = &value; }
    int GetCreatedCount() const { return count; }
    std::size_t GetKeptCount() const { return created.size(); }

protected:
    void OnFixedUpdate() override;

private:
    void CreateOne();

    std::vector<std::string> instantiateObjects; // template names
    std::vector<Ref<Transform>> instantiatePoints;
    float maxObjectOnScene = 20.0f;
    float instantiateObjectsCount = 50.0f;
    std::deque<Ref<GameObject>> created; // oldest first
    float interval = 0.0f;
    float countdown = 0.0f;
    float counter = 1.0f; // objects a batch
    int count = 0;        // objects created, failures included
    bool running = false;
    Random* random = nullptr;
};
