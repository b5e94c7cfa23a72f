#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

class HostActivity;

// The game's one way to the host activity around it on the phone. Each host call has three answers:
// test mode (fixed answers, nothing sent), the desktop (the cached answers the scene set, nothing
// sent) and the phone (the host is asked). Reached as Constant::instance(); with no live bridge the
// calls answer as test mode and the commands do nothing, so a caller never needs to check.
class Constant : public Component
{
public:
    // The live bridge: the first one created that has not been destroyed since. Without one, a stand-in
    // (logged once) that answers as test mode and sends nothing.
    static Constant& instance();

    void Reflect(FieldVisitor& visitor) override;

    // Queries: each logs its prefix and the answer it held before, then answers.
    bool getReward();
    std::string getChannel();
    int getAge();
    int getStatus();
    bool getAdProj();
    int getPlan();

    // A rewarded video; action is the grant, and the only one that can run: a later request replaces
    // it, and it runs at most once. Off the phone the video counts as watched at once.
    void openVideo(std::function<void()> action);
    void changeState(int num);
    void showTip(const std::string& s);
    // An on-screen axis control was pushed all the way; the player sees nothing of it.
    void wuchu();
    void exit();
    void clickYS();
    void moreGame();
    void clickAge();

    bool isTest = true; // test mode: fixed answers, nothing sent to the host
    // The host's last answers; the answers themselves off the phone.
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel = "xiaomi";
    int nAge = 8;
    Event<> rewardEvent; // the host reports a watched rewarded video

protected:
    void OnCreate() override;

private:
    enum class Platform
    {
        Test,
        Desktop,
        Phone,
    };

    Platform Where() const;
    template <typename T, typename Host>
    T Ask(const char* prefix, T& cache, T testAnswer, Host (HostActivity::*method)());
    // A command's log line, where its platform writes one; true when the host is to be called.
    bool Announce(bool logInTest, const std::string& line) const;

    bool standIn = false; // the bridge of no scene that calls stand on when there is no live one
    Event<>::ListenerId grant = 0;
};
