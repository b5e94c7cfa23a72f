#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class Text;

// The HUD's warning panel: one message at a time ("You are drowning."), shown until taken back.
class DangerIndicator : public Component
{
public:
    // The scene's indicator; null when the HUD has none (a warning nobody can show is no fault).
    static DangerIndicator* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Shows the message unless a warning is shown already.
    void Activate(const std::string& message);
    void Deactivate();
    bool IsShown() const;
    const std::string& Message() const { return message; }

    Ref<GameObject> Panel;
    Ref<Text> WarningText;

protected:
    void OnCreate() override;

private:
    std::string message;
};
