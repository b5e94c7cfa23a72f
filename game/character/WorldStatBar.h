#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/TextMesh.h"
#include "game/character/CharacterStatDisplay.h"

#include <string_view>
#include <vector>

// A stat as a bar floating over its owner, turned to the camera, with the value as "NN/100". A full
// or empty stat shows no bar.
class WorldStatBar : public CharacterStatDisplay
{
public:
    static constexpr std::string_view ofHundredString = "/100";

    void Reflect(FieldVisitor& visitor) override;

    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
    void SetStatBarActive(bool on);

    Ref<Transform> CamTrf;                 // the main camera's when unset
    Ref<Transform> SpriteFrontTrf;         // scaled on x with the value
    Ref<::TextMesh> TextMesh;              // the one among the children when unset
    std::vector<Ref<GameObject>> Children; // shown and hidden together; the direct children when unset
    float percentage = 0.0f;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool isSetActive = true;
};
