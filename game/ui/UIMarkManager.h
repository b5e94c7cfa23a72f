#pragma once

#include "engine/core/Component.h"
#include "game/ui/MarkContainer.h"

// The HUD's marks over world objects; here the static mark, which points at the followed quest's
// target.
class UIMarkManager : public Component
{
public:
    static bool InstanceExist();
    static UIMarkManager* Instance(); // none when no manager has registered

    void Reflect(FieldVisitor& visitor) override;
    // Shows or hides the static mark's view, only when its active flag differs.
    void ActivateStaticMark(bool value);

    MarkContainer m_StaticMark;

protected:
    void OnCreate() override;
};
