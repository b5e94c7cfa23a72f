#pragma once

#include "engine/animation/Avatar.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

// A jointed stand-in body built from an avatar: an object per bone at its rest position below this
// one, and for each bone with a size a box drawn around it. The animator on the same object poses
// the bones; the boxes follow, so the state shows on screen without any modelled character.
//
// Documents set "avatar" (a name for AnimationAssets) and "color", and list the figure before the
// animator, so that the bones exist when the animator first looks for them.
class StandInFigure : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // Builds the bones that are missing (a second call adds nothing) and hands the avatar to the
    // object's animator.
    void Build(std::shared_ptr<const Avatar> avatar);
    void SetColor(const Color& value) { color = value; }
    const Color& GetColor() const { return color; }

protected:
    void OnCreate() override;

private:
    std::string avatarName;
    Color color{0.8f, 0.55f, 0.3f, 1.0f};
};
