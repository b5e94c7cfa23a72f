#pragma once

#include "engine/core/Component.h"

#include <string>

class GameObject;

// A host-related button of the menu: shown or hidden once, at start, by the host's channel, age
// rating and video offer, and the handlers those buttons call.
class ButtonMgr : public Component
{
public:
    enum class BTN
    {
        REWARD = 0,
        MOREGAME = 2,
        YINSI = 3, // privacy
        KEFU = 4,  // customer service
        EXIT = 5,
        AGE = 6, // the age-rating badge
        LANG = 7,
        AgeBt = 8, // the age-rating button
        Clean = 9,
    };

    static constexpr const char* AgePictures = "My/Textrues/"; // followed by the age in years

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void exit();
    void clickYS();
    void more();
    void ClickAge();
    void changeLang();
    void clickReward();
    void Clean(); // wipes every stored value; no confirmation, and shown on two channels only

    BTN name = BTN::EXIT;

protected:
    void OnStart() override;

private:
    bool IsShown() const;
    void ShowAge(int age);
    // Puts the age's picture on the object's image; a missing image or picture is logged and the
    // object keeps its own.
    void ShowAgePicture(GameObject& target, int age);
};
