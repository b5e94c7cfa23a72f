#pragma once

#include "game/controls/PanelSticks.h"
#include "game/controls/SubPanel.h"

// A character sub-panel (on foot, flying): its three sticks live while it is open.
class SubCharacterPanel : public SubPanel
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void OnOpen() override { sticks.SetStatus(true); }
    void OnClose() override { sticks.SetStatus(false); }

protected:
    PanelSticks sticks;
};
