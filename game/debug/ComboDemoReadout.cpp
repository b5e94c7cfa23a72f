/*
 * Rebuilds its panel on each GUI pass from the combo manager's current state and a new search of
 * the scene for combo effects. Only the effect list's storage is kept between passes. Without a
 * manager the combo lines give way to a single notice, while the effects are still listed.
 */
#include "game/debug/ComboDemoReadout.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "game/character/BaseComboEffect.h"
#include "game/character/ComboManager.h"

#include <string>

static const bool comboDemoReadoutType = ComponentTypes::Register<ComboDemoReadout>("ComboDemoReadout");

namespace
{
// A multiplier of 3 under the label Weapon reads "Weapon x3", then two spaces and the weapon's
// name from the table.
std::string Describe(const char* label, const ComboManager::ComboInfo& info)
{
    return std::string(label) + " x" + std::to_string(info.ComboMultiplier) + "  " +
           EnumToName(WeaponNameListNames, info.WeaponNameInList);
}

std::string Seconds(float value)
{
    return FormatNumber(value, "0.00") + " s";
}
} // namespace

void ComboDemoReadout::OnGUI()
{
    // Under the bars on the left of a 1280-wide screen: the top middle is the combo meter's own.
    GUI::BeginPanel("Combos", 330, 190, 930.0f, 145.0f);
    if (ComboManager* combos = ComboManager::Instance())
    {
        GUI::PanelLabel(Describe("Overall", combos->OverallComboInfo()));
        GUI::PanelLabel(Describe("Weapon", combos->WeaponComboInfo()));
        // Before the first kill and after a run ends the window counts down from nothing.
        const bool running = combos->OverallComboInfo().ComboMultiplier > 0;
        GUI::PanelLabel("Time left " + (running ? Seconds(combos->TimeLeft()) : std::string("-")) + " of " +
                        Seconds(combos->Window()));
    }
    else
    {
        GUI::PanelLabel("No combo manager in the scene");
    }
    GUI::Header("Effects");
    // Emptied before each search, so no pointer from an earlier pass is followed after its effect
    // is gone; clearing keeps the capacity.
    effects.clear();
    GetGameObject().GetScene().FindObjectsOfType(effects);
    for (const ComboManager::BaseComboEffect* effect : effects)
    {
        const std::string name = effect->GetGameObject().GetName();
        // Being off is tested first, so a stop time is read only from a running effect. Zero or
        // less means no planned end; otherwise it is a moment on the game clock, so 12.5 at time
        // 10 prints 2.50 s.
        if (!effect->IsActive())
            GUI::PanelLabel(name + "  off");
        else if (effect->TimeToStop() <= 0.0f)
            GUI::PanelLabel(name + "  " + std::to_string(effect->Stacks()) + " stacks, until stopped");
        else
            GUI::PanelLabel(name + "  " + std::to_string(effect->Stacks()) + " stacks, ends in " +
                            Seconds(effect->TimeToStop() - Time::CurrentTime()));
    }
    GUI::EndPanel();
}
