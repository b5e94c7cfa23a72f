#pragma once

#include "engine/core/Component.h"

#include <string>

// Presses and releases virtual buttons by name, for widgets and for document-bound UI events
// ("SetDownState" and "SetUpState" act on the button named in the document's `name`).
class ButtonHandler : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    const std::string& GetButtonName() const { return name; }
    void SetButtonName(std::string value) { name = std::move(value); }

    void Press(const std::string& button);
    void Release(const std::string& button);
    void SetDownState() { Press(name); }
    void SetUpState() { Release(name); }

private:
    std::string name;
};
