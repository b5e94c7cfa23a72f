#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

class GameObject;
class RectTransform;
class Text;

// The HUD's tooltip: a small description box shown for some seconds of real time, so it runs out
// while the game is paused too. One description at a time; a new one restarts the countdown.
class UIDescriptor : public Component
{
public:
    // The registered one; throws "UIDescriptor is not initialized" when there is none.
    static UIDescriptor& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Shows the description for showedTime real seconds; the element is the one it describes.
    void ShowInfo(RectTransform* showedRectTransform, const std::string& description, float showedTime);
    // Hides the box and cancels a pending hide.
    void HideInfo();
    bool IsShown() const;

    Ref<GameObject> Container; // the visible box
    Ref<Text> DescriptionText;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Timer(float time, std::function<void()> afterAction);
    void SetShown(bool shown);

    RoutineHandle pendingHide;
};
