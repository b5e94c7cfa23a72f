/*
 * Keeps the strip's entries in step with StuffManager::ActivePowerUps. A periodic check returns
 * the entries of ended power-ups to the pool, lists new ones through FillContent, then shows or
 * hides the strip and fits its width. trackedPowerUps holds the order and powerUpToStatus the
 * entry for each; the two are changed together and must hold the same power-ups.
 */
#include "game/ui/PowerUpTimeStatusPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/core/PoolManager.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/StuffManager.h"
#include "game/ui/PowerUpTimeStatusItem.h"

#include <algorithm>

static const bool powerUpTimeStatusPanelType =
    ComponentTypes::Register<PowerUpTimeStatusPanel>("PowerUpTimeStatusPanel");

void PowerUpTimeStatusPanel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ContentContainer", ContentContainer);
    visitor.Field("StatusItemPrefab", StatusItemPrefab);
    visitor.Field("Fitter", Fitter);
    visitor.Field("Grid", Grid);
    visitor.Field("AdditionalAspectRatio", AdditionalAspectRatio);
    visitor.Field("MaxShowedItemsCount", MaxShowedItemsCount);
    visitor.Field("MinRemainingDurationToShow", MinRemainingDurationToShow);
}

void PowerUpTimeStatusPanel::CheckActualPowerUp()
{
    const std::vector<Ref<GameItemPowerUp>>& active = StuffManager::ActivePowerUps;
    for (auto listed = trackedPowerUps.begin(); listed != trackedPowerUps.end();)
    {
        if (std::find(active.begin(), active.end(), *listed) != active.end())
        {
            ++listed;
            continue;
        }
        // The entry goes back to the pool while the map can still find it, and the vector element
        // goes last because *listed is the key for both map calls.
        if (Ref<PowerUpTimeStatusItem>* entry = powerUpToStatus.Find(*listed))
            PoolManager::Instance().ReturnToPool(entry->Get());
        powerUpToStatus.Erase(*listed);
        listed = trackedPowerUps.erase(listed);
    }
    // What is still tracked is also active, so equal counts mean nothing is left to list. When the
    // cap or a filter leaves some out, the counts stay unequal and FillContent runs at each check;
    // five active under a cap of three is such a case.
    if (active.size() != trackedPowerUps.size())
        FillContent();
    bool visible = !trackedPowerUps.empty();
    SetVisible(visible);
    float ratio = static_cast<float>(trackedPowerUps.size()) + AdditionalAspectRatio;
    // An empty strip keeps its last ratio, and an unchanged ratio is not set again.
    if (AspectRatioFitter* fitter = Fitter.Get(); fitter && visible && fitter->GetAspectRatio() != ratio)
        fitter->SetAspectRatio(ratio);
}

void PowerUpTimeStatusPanel::FillContent()
{
    GameObject* prefab = StatusItemPrefab.Get();
    if (!prefab)
    {
        Log::Error("PowerUpTimeStatusPanel on '", GetName(), "': no StatusItemPrefab, so no entries");
        return;
    }
    for (const Ref<GameItemPowerUp>& candidate : StuffManager::ActivePowerUps)
    {
        if (MaxShowedItemsCount > 0 && static_cast<int>(trackedPowerUps.size()) >= MaxShowedItemsCount)
            return;
        GameItemPowerUp* powerUp = candidate.Get();
        // Contains keeps repeated fills from giving a power-up a second entry.
        if (!powerUp || powerUp->OffCD || powerUpToStatus.Contains(candidate))
            continue;
        // One skipped here is looked at again at later checks and is listed once its time has
        // fallen to the limit.
        if (MinRemainingDurationToShow > 0 && powerUp->RemainingDuration() > MinRemainingDurationToShow)
            continue;
        PowerUpTimeStatusItem* entry = PoolManager::Instance().GetFromPool<PowerUpTimeStatusItem>(*prefab);
        // Nothing has been recorded for this power-up yet, so the next check can try again.
        if (!entry)
            return;
        Transform* parent =
            ContentContainer.Get() ? &ContentContainer.Get()->GetTransform() : &GetTransform();
        entry->GetTransform().SetParent(parent, false);
        // Set on each listing, so a reused entry does not keep the scale it had before.
        entry->GetTransform().SetLocalScale(Vector3::One);
        entry->Init(*powerUp);
        trackedPowerUps.push_back(candidate);
        powerUpToStatus.Set(candidate, entry);
    }
}

PowerUpTimeStatusItem* PowerUpTimeStatusPanel::EntryOf(const GameItemPowerUp& powerUp) const
{
    // The cast serves only to build the lookup key; the power-up is not changed.
    const Ref<PowerUpTimeStatusItem>* entry =
        powerUpToStatus.Find(Ref<GameItemPowerUp>(const_cast<GameItemPowerUp*>(&powerUp)));
    return entry ? entry->Get() : nullptr;
}

void PowerUpTimeStatusPanel::OnEnable()
{
    // A new timer at each enabling, so no part of a period counted before is carried over.
    slowUpdateProc = SlowUpdateProc([this] { CheckActualPowerUp(); }, CheckActualPowerUpPeriod);
}

void PowerUpTimeStatusPanel::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

void PowerUpTimeStatusPanel::SetVisible(bool visible)
{
    // Switches off the components and not the object, whose fixed updates drive the check that
    // shows the strip again.
    if (UIImage* background = GetComponent<UIImage>())
        background->SetEnabled(visible);
    if (GridLayoutGroup* grid = Grid.Get())
        grid->SetEnabled(visible);
    if (AspectRatioFitter* fitter = Fitter.Get())
        fitter->SetEnabled(visible);
}
