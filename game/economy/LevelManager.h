#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Turns experience into levels. Experience counts within the current level; reaching the level's
// threshold gives a level and an upgrade point.
class LevelManager : public Component
{
public:
    static LevelManager& Instance(); // the scene's, or made on first use

    void Reflect(FieldVisitor& visitor) override;

    // Adds exp to the experience, the VIP bonus only when useVIPmult, and takes every level-up it
    // reaches, each surplus carried without the bonus. The points, level and experience of one call
    // reach the disk in one save.
    void AddExperience(int exp, bool useVIPmult);
    // As AddExperience, but the gain reaches the disk at the end of the running frame, in one save
    // with every other such gain of that frame, so a burst of kills writes the file once. Without a
    // runtime it is saved at once.
    void AddExperienceSavedAtFrameEnd(int exp, bool useVIPmult);
    void LevelUp();
    // The threshold step applied lvl times to exp, in single precision, truncated at every step.
    int CalculateExpForLvl(int lvl, int exp) const;

    int ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f; // growth of the threshold per level
    int ExpForNextLevel = 0;              // the experience that leaves the current level
    Event<> OnLevelUpAction;

protected:
    void OnCreate() override;

private:
    int saveQueuedForFrame = -1; // the frame whose end already saves the deferred gains
};
