#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIImage;
struct Sprite;

// The on-foot transformation control's picture: the icon of the player model now played, so a robot
// shows its own sign and a model that is no robot shows the plain button.
class TransformationButtonManager : public Component
{
public:
    Ref<UIImage> ButtonImage;

    // The scene's, hidden or shown; null in a scene without the control.
    static TransformationButtonManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Null clears the picture.
    void ChangeSprite(const Sprite* sprite);
};
