/*
 * Shows a stat as a scaled sprite and a text, and hides both when the stat is empty or full.
 * Creation gathers the text and the children to toggle, and the start finds the camera. After that
 * each UpdateDisplayValue sets visibility, width, text and facing from the current value.
 */
#include "game/character/WorldStatBar.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"

#include <cstddef>
#include <string>

static const bool worldStatBarType = ComponentTypes::Register<WorldStatBar>("WorldStatBar");

void WorldStatBar::Reflect(FieldVisitor& visitor)
{
    CharacterStatDisplay::Reflect(visitor);
    visitor.Field("CamTrf", CamTrf);
    visitor.Field("SpriteFrontTrf", SpriteFrontTrf);
    visitor.Field("TextMesh", TextMesh);
    visitor.Field("Children", Children);
}

void WorldStatBar::OnCreate()
{
    // Found here rather than at the start: the owner's stat may push its first value before then,
    // and a bar hidden with no children known would stay on screen.
    if (!TextMesh)
        TextMesh = GetComponentInChildren<::TextMesh>(true);
    if (Children.empty())
        for (std::size_t i = 0; i < GetTransform().GetChildCount(); ++i)
            Children.emplace_back(&GetTransform().GetChild(i).GetGameObject());
    CharacterStatDisplay::OnCreate();
}

void WorldStatBar::OnStart()
{
    if (!CamTrf)
        if (Camera* camera = Camera::GetMain(&GetGameObject()))
            CamTrf = &camera->GetTransform();
}

void WorldStatBar::UpdateDisplayValue()
{
    // Written as a negated range so that a NaN hides the bar too. A max of zero also ends here,
    // before the division: 25 of 50 goes on and gives 0.5, shown as "50/100".
    if (!(current > 0.0f && current < max))
    {
        SetStatBarActive(false);
        return;
    }
    SetStatBarActive(true);
    percentage = current / max;
    if (Transform* front = SpriteFrontTrf.Get())
    {
        Vector3 scale = front->GetLocalScale();
        scale.x = percentage;
        front->SetLocalScale(scale);
    }
    if (::TextMesh* text = TextMesh.Get())
        text->SetText(FormatFixed(percentage * 100.0f, 0) + std::string(ofHundredString));
    // Copying the camera's rotation keeps the bar parallel to the screen instead of aiming it at
    // the camera's position.
    if (Transform* camera = CamTrf.Get())
        GetTransform().SetRotation(camera->GetRotation());
}

void WorldStatBar::SetStatBarActive(bool on)
{
    // The flag starts true, so the first hide does reach the children.
    if (isSetActive == on)
        return;
    for (const Ref<GameObject>& child : Children)
        if (GameObject* shown = child.Get())
            shown->SetActive(on);
    isSetActive = on;
}
