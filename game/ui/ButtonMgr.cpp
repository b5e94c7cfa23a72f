/*
 * Runs a single menu button whose kind is held in the field name. OnStart decides from the
 * channel, the reward flag or the age whether the object is shown, and fills in the age picture
 * for the two age kinds. The click methods pass on to Constant, the localization manager or the
 * key-value store. ListMethods registers them under text names, so a renamed method must keep its
 * old text for callers that use it.
 */
#include "game/ui/ButtonMgr.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/UIImage.h"
#include "game/core/LocalizationManager.h"
#include "game/ui/Constant.h"

#include <string>

static const bool buttonMgrType = ComponentTypes::Register<ButtonMgr>("ButtonMgr");

// From this age on the badge is the plain text one; below it, the age's own picture.
constexpr int TextBadgeAge = 18;

void ButtonMgr::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // Holds the kind of button, a BTN value, and not a text; IsShown and OnStart choose by it.
    visitor.Field("name", name);
}

void ButtonMgr::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("exit", &ButtonMgr::exit);
    methods.Add("clickYS", &ButtonMgr::clickYS);
    methods.Add("more", &ButtonMgr::more);
    methods.Add("ClickAge", &ButtonMgr::ClickAge);
    methods.Add("changeLang", &ButtonMgr::changeLang);
    methods.Add("clickReward", &ButtonMgr::clickReward);
    methods.Add("Clean", &ButtonMgr::Clean);
}

void ButtonMgr::OnStart()
{
    const bool shown = IsShown();
    GetGameObject().SetActive(shown);
    // A hidden button gets no age picture, so a badge that is not shown cannot log missing
    // children or images.
    if (!shown)
        return;
    // The first kind carries its picture and text in children; the second has the image on its own
    // object.
    if (name == BTN::AGE)
        ShowAge(Constant::instance().getAge());
    else if (name == BTN::AgeBt)
        ShowAgePicture(GetGameObject(), Constant::instance().getAge());
}

bool ButtonMgr::IsShown() const
{
    Constant& bridge = Constant::instance();
    auto channelIs = [&bridge](std::initializer_list<const char*> channels) {
        // The channel must match an entry exactly, so \"hw\" does not cover \"hwiaa\".
        const std::string channel = bridge.getChannel();
        for (const char* each : channels)
            if (channel == each)
                return true;
        return false;
    };
    switch (name)
    {
    case BTN::REWARD:
        return bridge.getReward();
    case BTN::MOREGAME:
        return channelIs({"oppo"});
    case BTN::YINSI:
        // Shown by exclusion: a channel that is not listed here gets the button, while the
        // inclusive cases above and below hide it.
        return !channelIs({"none", "overseas"});
    case BTN::KEFU:
        return channelIs({"oppo", "vivo", "hwedu"});
    case BTN::EXIT:
        return true;
    case BTN::AGE:
        return !channelIs({"overseas", "hwedu"});
    case BTN::LANG:
        return channelIs({"hw"});
    case BTN::AgeBt:
        return channelIs({"hwiaa", "hw"}) && bridge.getAge() != TextBadgeAge;
    case BTN::Clean:
        return channelIs({"hwiaa", "hw"});
    }
    return false; // a value no button has
}

void ButtonMgr::ShowAge(int age)
{
    Transform* img = GetTransform().Find("img");
    Transform* text = GetTransform().Find("Text");
    // Both children are checked before either is changed, so an incomplete badge is not half
    // switched over.
    if (!img || !text)
    {
        Log::Error("ButtonMgr on '", GetName(), "': the age badge needs the children \"img\" and \"Text\"; ",
                   "left as it is");
        return;
    }
    // At 18 the picture goes and the text stays; at 12 the text goes and the picture for 12 is
    // set. The child that stays is not switched on here, so both must start active.
    if (age >= TextBadgeAge)
    {
        img->GetGameObject().SetActive(false);
        return;
    }
    text->GetGameObject().SetActive(false);
    ShowAgePicture(img->GetGameObject(), age);
}

void ButtonMgr::ShowAgePicture(GameObject& target, int age)
{
    UIImage* image = target.GetComponent<UIImage>();
    if (!image)
    {
        Log::Error("ButtonMgr on '", GetName(), "': '", target.GetName(),
                   "' has no image for the age picture");
        return;
    }
    // Logged once by the atlases when the age has no picture.
    if (const Sprite* picture = SpriteAtlases::Find(AgePictures + std::to_string(age)))
        image->SetSprite(picture);
}

void ButtonMgr::exit()
{
    Constant::instance().exit();
}

void ButtonMgr::clickYS()
{
    Constant::instance().clickYS();
}

void ButtonMgr::more()
{
    Constant::instance().moreGame();
}

void ButtonMgr::ClickAge()
{
    Constant::instance().clickAge();
}

void ButtonMgr::changeLang()
{
    const std::string lang = KeyValueStore::Shared().GetString(LocalizationManager::LanguageKey);
    // Switches between two languages: \"zh\" becomes \"en\", and any other stored value becomes
    // \"zh\".
    LocalizationManager::GetInstance().setLang(lang == "zh" ? "en" : "zh");
}

void ButtonMgr::clickReward()
{
    Constant::instance().openVideo([] { Log::Info("激励回调成功"); });
}

void ButtonMgr::Clean()
{
    KeyValueStore& store = KeyValueStore::Shared();
    // Comes before setLang, since deleting afterwards would take the new language entry with it.
    store.DeleteAll();
    LocalizationManager::GetInstance().setLang("zh"); // stores "lang" = "zh" and saves
}
