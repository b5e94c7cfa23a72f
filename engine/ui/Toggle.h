#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DocumentListener.h"
#include "engine/ui/Selectable.h"

#include <vector>

#include "engine/ui/ToggleGroup.h"

// An on/off widget. Its value changes by a click (when interactable) or by SetIsOn; either raises
// ValueChanged (and the document listeners) only when the value really changes. SetIsOnWithoutNotify
// changes it silently. The graphic (a check mark) shows exactly while it is on.
class Toggle : public Selectable, public PointerClickHandler
{
public:
    Event<bool> ValueChanged; // the new value
    std::vector<DocumentListener> onValueChangedListeners;

    void Reflect(FieldVisitor& visitor) override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* GetGroup() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);
    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    bool isOn = false;
};
