#pragma once

#include "engine/core/Component.h"

#include <string>

class Text;

// Gives the text element on its object the text of its key in the current language, and keeps it
// so: a language change shows on the next frame. A key the table lacks leaves the element empty.
class LocalizationText : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const std::string& GetKey() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Refresh();

    std::string key = " ";
    Text* text = nullptr; // the element on this object, found at the start
};
