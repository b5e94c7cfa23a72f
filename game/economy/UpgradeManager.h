#pragma once

#include "engine/core/Component.h"

#include <vector>

class UpgradeElement;

// The rules of the upgrade screen: one upgrade point buys one level of one stat, gated by the
// player's level.
class UpgradeManager : public Component
{
public:
    // The one created first, else the scene's.
    static UpgradeManager& Instance();

    // Entry k: the player level needed to raise a stat from level k to k + 1.
    std::vector<int> LevelPerStatLevel;

    void Reflect(FieldVisitor& visitor) override;

    bool EnoughLevelForStatUping(const UpgradeElement& element) const;
    // Spends a point on the next level of the element's stat, or tips why not.
    void Upgrade(UpgradeElement& element);
    void UpgradeStat(UpgradeElement& element) { Upgrade(element); }

protected:
    void OnCreate() override;
};
