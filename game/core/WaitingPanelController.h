#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

// Covers the screen for a few frames while heavy settings change behind it: the panel shows at once,
// the work runs two frames later (after the frame that shows the panel has been drawn), and the
// panel hides ten frames after the request.
class WaitingPanelController : public Component
{
public:
    static constexpr int ShownFrames = 10;

    // The registered controller, else the first in the loaded scenes; null when there is none.
    static WaitingPanelController* Instance();

    void Reflect(FieldVisitor& visitor) override;

    void SetPanel(GameObject* panel) { panelWaiting = panel; }
    void StartWaiting(std::function<void()> callback);
    bool IsWaiting() const { return timer != 0; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Routine RunAfterTwoFrames(std::function<void()> callback);

    Ref<GameObject> panelWaiting;
    int timer = 0; // the frame number at which the panel hides; 0 while idle
};
