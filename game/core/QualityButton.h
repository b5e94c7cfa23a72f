#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/QualityLvls.h"

// A settings button for one quality level: it shows its selected look while the stored level is its
// own, and a press selects its level, at once with ApplyNow, else at the game scene's next start.
class QualityButton : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void Press();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Refresh();

    bool applyNow = false;
    QualityLvls qualityLvl = QualityLvls::Low;
    Ref<GameObject> onStateObject;
    Ref<GameObject> offStateObject;
};
