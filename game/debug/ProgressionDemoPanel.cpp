/*
 * Draws the whole panel anew on each GUI pass from what the managers and the profile hold at that
 * moment, and carries out a click in the same pass. The panel keeps no copy of the progress, so a
 * change made by a button or by the game shows at the next reading. The rows of stats all work
 * through one UpgradeElement, which OnStart finds or adds.
 */
#include "game/debug/ProgressionDemoPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/core/BaseProfile.h"
#include "game/economy/LevelManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/StatsManager.h"
#include "game/economy/UpgradeElement.h"

#include <string>
#include <vector>

static const bool progressionDemoPanelType =
    ComponentTypes::Register<ProgressionDemoPanel>("ProgressionDemoPanel");

namespace
{
// Puts one space between the ids and none at the ends: 3 and 7 give "3 7", and an empty list gives
// an empty text.
std::string IdsText(const std::vector<std::int32_t>& ids)
{
    std::string text;
    for (std::int32_t id : ids)
        text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}
} // namespace

void ProgressionDemoPanel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("Dummy", Dummy);
    visitor.Field("StrikeDamage", StrikeDamage);
}

void ProgressionDemoPanel::OnStart()
{
    element = GetComponent<UpgradeElement>();
    // An element already on the object is used as it is; another is added only where there is
    // none.
    if (!element.Get())
        element = &GetGameObject().AddComponent<UpgradeElement>();
}

void ProgressionDemoPanel::StrikeDummy()
{
    HitEntity* dummy = Dummy.Get();
    if (!dummy)
        return;
    // Bringing the dummy back takes a call of its own: this one does no damage, and the next one
    // is the first blow.
    if (dummy->IsDead())
    {
        dummy->Resurrect();
        return;
    }
    // The hero goes along as the owner of the hit, which is how the kill is put down to him.
    dummy->OnHit(DamageType::MeleeHit, Hero.Get(), StrikeDamage, Vector3::Zero, Vector3::Zero);
}

void ProgressionDemoPanel::OnGUI()
{
    // The sections below call Instance() without asking, so nothing is drawn until the manager
    // exists.
    if (!PlayerInfoManager::Exists())
        return;
    GUI::BeginPanel("Progression", 400, 700);
    ValuesSection();
    LevelSection();
    DummySection();
    StatsSection();
    LoadoutSection();
    GUI::Header("Store");
    if (GUI::PanelButton("Save point"))
        PlayerInfoManager::Instance().SaveAllInfoValues();
    if (GUI::PanelButton("Reset progress"))
        ResetProgress();
    GUI::EndPanel();
}

void ProgressionDemoPanel::ValuesSection()
{
    GUI::Header("Values");
    const PlayerInfoManager& info = PlayerInfoManager::Instance();
    // Two a line, so that the whole panel fits the screen's height.
    std::string line;
    for (const EnumName<PlayerInfoType>& entry : PlayerInfoTypeNames)
    {
        const std::string value = std::string(entry.name) + ": " + std::to_string(info.GetInfoValue(entry.value));
        // An empty line means that this value is the first of a pair and has to wait for its
        // partner.
        if (line.empty())
            line = value;
        else
        {
            GUI::PanelLabel(line + "   " + value);
            line.clear();
        }
    }
    // With an odd number of values the last one is still waiting here: five give two full lines
    // and one half line.
    if (!line.empty())
        GUI::PanelLabel(line);
}

void ProgressionDemoPanel::LevelSection()
{
    const LevelManager& levels = LevelManager::Instance();
    GUI::Header("Level " + std::to_string(PlayerInfoManager::Level()) + ": " +
                std::to_string(PlayerInfoManager::Experience()) + " / " + std::to_string(levels.ExpForNextLevel));
    if (GUI::PanelButton("+1100 exp"))
        LevelManager::Instance().AddExperience(1100, false);
    if (GUI::PanelButton("+2400 exp with VIP"))
        LevelManager::Instance().AddExperience(2400, true);
}

void ProgressionDemoPanel::DummySection()
{
    const HitEntity* dummy = Dummy.Get();
    if (!dummy)
        return;
    GUI::Header("Dummy: " + std::to_string(static_cast<int>(dummy->ExperienceForAKill)) + " exp a kill");
    // The text follows the same IsDead test as StrikeDummy, so the button names what the click
    // will do.
    const std::string label = dummy->IsDead()
                                  ? std::string("Bring the dummy back")
                                  : "Hero strikes the dummy (health " + FormatFixed(dummy->Health->Current, 0) + ")";
    if (GUI::PanelButton(label))
        StrikeDummy();
}

void ProgressionDemoPanel::StatsSection()
{
    GUI::Header("Stats: " + std::to_string(PlayerInfoManager::UpgradePoints()) + " points to spend");
    // Without a hero or his stats the rows are still drawn and can be clicked; their value then
    // reads 0.00.
    const StatsManager* stats = Hero.Get() ? Hero->stats.Get() : nullptr;
    GUI::BeginScrollView("Stats", 150);
    for (const EnumName<StatsList>& entry : StatsListNames)
    {
        if (entry.value == StatsList::none)
            continue;
        const float value = stats ? stats->GetPlayerStat(entry.value) : 0.0f;
        // Two sources meet in one row: the stored level of the stat, and the value the hero's own
        // StatsManager gives for it.
        if (GUI::PanelButton("Raise " + std::string(entry.name) + ": level " +
                             std::to_string(StatsManager::GetStat(entry.value)) + ", " + FormatFixed(value, 2)))
            Raise(entry.value);
    }
    GUI::EndScrollView();
}

void ProgressionDemoPanel::LoadoutSection()
{
    GUI::Header("Loadout");
    // A reference to the loadout in use, not a copy, read afresh on each pass.
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    GUI::BeginScrollView("Loadout", 80);
    for (const auto& [key, id] : loadout.Weapons)
        GUI::PanelLabel(key + ": " + std::to_string(id));
    for (const auto& [key, id] : loadout.Skin)
        GUI::PanelLabel(key + ": " + std::to_string(id));
    GUI::PanelLabel("Active: " + IdsText(loadout._ActiveSuperpowers));
    GUI::PanelLabel("Passive: " + IdsText(loadout._PassiveSuperpowers));
    GUI::PanelLabel("Unique: " + IdsText(loadout._UniqueSuperpowers));
    GUI::PanelLabel("Transformer: " + std::to_string(loadout.CurentTransformerID));
    GUI::EndScrollView();
}

void ProgressionDemoPanel::Raise(StatsList stat)
{
    UpgradeElement* raise = element.Get();
    if (!raise)
        return;
    // The stat must be set before Upgrade, because the shared element still holds the one of the
    // last click.
    raise->stat = stat;
    raise->Upgrade();
}

void ProgressionDemoPanel::ResetProgress()
{
    // The order counts: the profile is cleared first, so that Level() below already gives the
    // starting level.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // The threshold belongs to the level, which the reset took back to the start.
    LevelManager& levels = LevelManager::Instance();
    levels.ExpForNextLevel = levels.CalculateExpForLvl(PlayerInfoManager::Level(), levels.ExpForFirstLevel);
    // Comes last, when the profile and the threshold both hold their reset values; a panel without
    // a hero skips it.
    if (::Player* hero = Hero.Get())
        hero->UpdateStats(true);
}
