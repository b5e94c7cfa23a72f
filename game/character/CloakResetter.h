#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Cloth.h"

// Restarts a model's cloth from rest when the model reappears: the cloth stays off for a few frames
// while the model settles into its pose.
class CloakResetter : public Component
{
public:
    bool DebugLog = false;
    Ref<Cloth> cloak; // the object's cloth when unset
    int Frames = 1;

    void Reflect(FieldVisitor& visitor) override;
    bool IsReseted() const { return reseted; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int framesToWait = 0;
    bool reseted = true;
};
