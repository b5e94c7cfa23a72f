#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlPanel.h"

#include <vector>

// A panel made of sub-panels switched by index (the character's on foot and flying controls).
class SubPanelsController : public ControlPanel
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnOpen() override {}
    void OnOpen(ControlsType) {}
    // Closes the current sub-panel and opens the one at index; the current one, or an index past the
    // end, changes nothing. A negative index is a caller's bug: std::out_of_range, nothing read.
    void OnOpen(int index);

    int GetCurrentPanelIndex() const { return currentPanelIndex; }

    std::vector<Ref<GameObject>> ControlPanels;

private:
    int currentPanelIndex = 0;
};
