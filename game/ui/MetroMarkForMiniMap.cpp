/*
 * Makes a station's map mark tappable and tintable. The first drawing of the icon gives it a
 * collider and a MarkButton tied to this mark; a tap on them ends in MarckOnClick, which reads the
 * MetroManager's state, sets the terminus or starts the ride, and then has the panel check its
 * selection. The tints go through the icon's renderer and are skipped while there is none.
 */
#include "game/ui/MetroMarkForMiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteAtlases.h"
#include "game/population/Metro.h"
#include "game/population/MetroManager.h"
#include "game/population/MetroPanel.h"
#include "game/ui/MarkButton.h"

static const bool metroMarkForMiniMapType =
    ComponentTypes::Register<MetroMarkForMiniMap>("MetroMarkForMiniMap");

namespace
{
// Multiplied channel by channel this is plain red: green 0.92 * 0 and blue 0.016 * 0 both come to
// 0.
const Color CurrentTint = Color(1, 0.92156863f, 0.015686275f, 1) * Color(1, 0, 0, 1);
const Color SelectedTint = Color(0, 1, 0, 1);
} // namespace

void MetroMarkForMiniMap::Reflect(FieldVisitor& visitor)
{
    MarkForMiniMap::Reflect(visitor);
    visitor.Field("MainMetro", MainMetro);
}

void MetroMarkForMiniMap::DrawIcon()
{
    // Read before the base draws, so only the call that makes the icon adds the collider and
    // button; a redraw adds no second pair.
    const bool drawn = GetIcon() != nullptr;
    MarkForMiniMap::DrawIcon();
    GameObject* icon = GetIcon();
    if (drawn || !icon)
        return;
    const SpriteRenderer* picture = GetIconSprite();
    // An icon without a sprite counts as 1 by 1, which gives a tap area of 2 by 2.
    const Vector2 size =
        picture && picture->GetSprite() ? picture->GetSprite()->GetSizeInUnits() : Vector2::One;
    icon->AddComponent<BoxCollider>().SetSize(
        Vector3(ColliderScaleRate * size.x, ColliderScaleRate * size.y, 0.01f));
    icon->AddComponent<MarkButton>().Init(*this);
}

void MetroMarkForMiniMap::MarckOnClick()
{
    // No manager, no metro: a tap outside it does nothing.
    MetroManager* manager = MetroManager::Find();
    Metro* station = MainMetro.Get();
    if (!manager || !manager->InMetro || !station)
        return;
    // Tapping another station while one is chosen moves the choice; only a repeat on the chosen
    // one rides.
    if (manager->TerminusMetro.Get() == station)
        manager->TakeTheSubway();
    else
        manager->SetTerminus(*station);
    if (MetroPanel* panel = MetroPanel::Instance())
        panel->CheckSelected();
}

void MetroMarkForMiniMap::Select()
{
    TintIcon(SelectedTint);
}

void MetroMarkForMiniMap::SetCurrent()
{
    TintIcon(CurrentTint);
}

void MetroMarkForMiniMap::DisableSelected()
{
    TintIcon(Color::White);
}

void MetroMarkForMiniMap::SetMetroSprite(const Sprite* sprite)
{
    if (SpriteRenderer* renderer = GetIconSprite())
        renderer->SetSprite(sprite);
}

void MetroMarkForMiniMap::SetNormalSprite(const Sprite*)
{
    if (SpriteRenderer* renderer = GetIconSprite())
        renderer->SetSprite(IconImage.empty() ? nullptr : SpriteAtlases::Find(IconImage));
    if (GameObject* icon = GetIcon())
        icon->GetTransform().SetLocalScale(Vector3::One * IconScale);
    TintIcon(Color::White);
}

void MetroMarkForMiniMap::TintIcon(const Color& tint)
{
    if (SpriteRenderer* renderer = GetIconSprite())
        renderer->SetColor(tint);
}
