#pragma once

#include "engine/core/Component.h"

#include <string>

class UIImage;

// Shows the picture of the current language on the image element of its object: zh for "zh", en
// for "en"; any other language leaves the picture as it is. A change shows on the next frame.
class LocalizationImage : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    // Sprite paths of the two pictures ("UI/Flags/China").
    void SetPictures(std::string chinese, std::string english)
    {
        zh = std::move(chinese);
        en = std::move(english);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply(const std::string& language);

    std::string zh; // sprite paths
    std::string en;
    std::string key; // the language last applied
    UIImage* image = nullptr;
};
