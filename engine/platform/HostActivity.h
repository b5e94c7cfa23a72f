#pragma once

#include <string>

// The publisher's app around the game on a phone (the host): rewarded videos, the install channel, the
// age rating, tips and a few pages of its own. One method per host call; the host's name for each call
// is beside it. Answers come back at once; a watched video is reported later through HostCallbacks.
class HostActivity
{
public:
    virtual ~HostActivity() = default;

    virtual bool GetReward() = 0;         // "getReward": whether rewarded videos are offered
    virtual std::string GetChannel() = 0; // "getChannel": the distribution channel, e.g. "oppo"
    virtual int GetAge() = 0;             // "getAge": the age rating shown, in years
    virtual int GetStatus() = 0;          // "getStatus"
    virtual bool GetAdProj() = 0;         // "getAdProj"
    virtual int GetPlan() = 0;            // "getPlan"

    virtual void OpenVideo() = 0;                      // "openVideo": show a rewarded video
    virtual void ChangeState(int state) = 0;           // "changeState": the screen the game shows now
    virtual void ShowTip(const std::string& text) = 0; // "showTip": a short tip over the game
    virtual void Wuchu() = 0;                          // "wuchu": an on-screen axis control was pressed
    virtual void Exit() = 0;                           // "exit": the player asked to leave
    virtual void ClickYS() = 0;                        // "clickYS": open the privacy page
    virtual void MoreGame() = 0;                       // "moreGame": open the more-games page
    virtual void ClickAge() = 0;                       // "clickAge": open the age-rating page

    // The host in use: the installed one, else the desktop stub. Installing does not take ownership; the
    // static reset between tests puts the desktop stub back.
    static HostActivity& Current();
    static void SetCurrent(HostActivity* host);
};

// The object a host calls back by name, as the phone's host is set up to (its "RewardSuccess").
inline constexpr const char* DefaultHostCallbackObject = "RewardNode";

// The host of a desktop build: the answers the game gets where there is no phone around it. A video
// counts as watched at once; leaving quits the game; the pages and tips have nowhere to go.
class DesktopHost : public HostActivity
{
public:
    explicit DesktopHost(std::string callbackObject = DefaultHostCallbackObject)
        : callbackObject(std::move(callbackObject))
    {
    }

    bool GetReward() override { return true; }
    std::string GetChannel() override { return "xiaomi"; }
    int GetAge() override { return 8; }
    int GetStatus() override { return 0; }
    bool GetAdProj() override { return true; }
    int GetPlan() override { return 0; }

    void OpenVideo() override;
    void ChangeState(int) override {}
    void ShowTip(const std::string&) override {}
    void Wuchu() override;
    void Exit() override;
    void ClickYS() override {}
    void MoreGame() override {}
    void ClickAge() override {}

private:
    std::string callbackObject;
};

// The fixed answers of the game's test mode: no rewards, channel "none", age 18, everything else 0 or
// false; the commands reach nobody, except that a video still counts as watched and leaving quits.
class TestModeHost final : public DesktopHost
{
public:
    using DesktopHost::DesktopHost;

    bool GetReward() override { return false; }
    std::string GetChannel() override { return "none"; }
    int GetAge() override { return 18; }
    int GetStatus() override { return 0; }
    bool GetAdProj() override { return false; }
    int GetPlan() override { return 0; }
    void Wuchu() override {}
};
