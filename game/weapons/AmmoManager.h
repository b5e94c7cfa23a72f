#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/AmmoTypes.h"

#include <vector>

class GameItemAmmo;
class JointAmmoContainer;

// The scene's registry of the player's ammunition reserves, one container per kind. Every operation
// first gathers the containers placed under the manager and reads their counts from the store.
class AmmoManager : public Component
{
public:
    // The manager found in the scene, kept; null when the scene has none.
    static AmmoManager* Instance();

    void Init();
    JointAmmoContainer* GetContainer(AmmoTypes type);
    // A container for the item's kind unless one exists; it starts with the count in the store.
    void CreateContainer(GameItemAmmo& item);
    // One stack more in the item's container, stored at once; made first when missing.
    void AddContainer(GameItemAmmo& item);
    // A pickup of one stack of that kind, stored at once.
    void AddAmmo(AmmoTypes type);
    // The kind's count from the store.
    void UpdateAmmo(AmmoTypes type);

    // The HUD counter follows when the weapon in the player's hand fires that kind.
    static void RefreshCounterFor(AmmoTypes type);

private:
    void AddStack(JointAmmoContainer& container);

    std::vector<Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;
};
