#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

struct UniversalReward;

// The panel that tells what a finished quest or an unlocked achievement pays.
class QwestCompletePanel : public Component
{
public:
    // The registered panel; throws "Qwest Complete Panel Not Find" when there is none.
    static QwestCompletePanel& Instance();

    void Reflect(FieldVisitor& visitor) override;
    // Shows the panel with the header; nothing when the reward pays nothing.
    void ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward);

    Ref<GameObject> MissionCompletePanel;
    Ref<Text> HeaderText;

protected:
    void OnCreate() override;
};
