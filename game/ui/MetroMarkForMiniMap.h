#pragma once

#include "engine/core/Ref.h"
#include "game/ui/MarkForMiniMap.h"

class Metro;
struct Sprite;

// A metro station's mark: its icon takes taps on the full map, and while the hero is underground
// the first tap chooses the station and a second rides there. The metro panel tints it.
class MetroMarkForMiniMap : public MarkForMiniMap
{
public:
    static constexpr float ColliderScaleRate = 2.0f; // the tap area against the picture

    Ref<Metro> MainMetro;

    void Reflect(FieldVisitor& visitor) override;
    void MarckOnClick() override;
    void Select();          // the chosen destination
    void SetCurrent();      // the station the hero is at
    void DisableSelected(); // any other
    void SetMetroSprite(const Sprite* sprite);
    // Back to the mark's own picture, size and white; the picture passed is not used.
    void SetNormalSprite(const Sprite* sprite);

protected:
    void DrawIcon() override;

private:
    void TintIcon(const Color& tint);
};
