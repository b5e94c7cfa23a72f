#include "game/ui/Constant.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostActivity.h"

#include <utility>

static const bool constantType = ComponentTypes::Register<Constant>("Constant");

namespace
{
bool missingLogged = false;
// Lowers the flag when the static resets run, so the error can be logged once again after them.
const bool missingReset = StaticReset::Register([] { missingLogged = false; });

template <typename T> const T& AsText(const T& value)
{
    return value;
}
// For a bool this overload beats the template, so the log reads "True" or "False". Both must stand
// before Ask, which finds them by ordinary lookup.
const char* AsText(bool value)
{
    return BoolToText(value);
}
} // namespace

Constant& Constant::instance()
{
    if (Constant* live = FindInstance<Constant>({InstanceKind::Registered, MissingInstance::Null}))
        return *live;
    if (!missingLogged)
    {
        missingLogged = true;
        Log::Error("Constant is not initialized");
    }
    static Constant none;
    none.standIn = true;
    return none;
}

void Constant::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("isTest", isTest);
    visitor.Field("nStatus", nStatus);
    visitor.Field("bAdProj", bAdProj);
    visitor.Field("bReward", bReward);
    visitor.Field("nPlan", nPlan);
    visitor.Field("sChannel", sChannel);
    visitor.Field("nAge", nAge);
}

void Constant::OnCreate()
{
    Log::Info("Constant Start");
    // A later bridge does not replace a live one.
    if (!SingleInstance<Constant>::Exists())
        RegisterInstance(*this);
}

Constant::Platform Constant::Where() const
{
    // Checked before the platform, so test mode holds on a phone as well.
    if (isTest || standIn)
        return Platform::Test;
    return Application::IsAndroid() ? Platform::Phone : Platform::Desktop;
}

template <typename T, typename Host>
T Constant::Ask(const char* prefix, T& cache, T testAnswer, Host (HostActivity::*method)())
{
    if (standIn)
        return testAnswer;
    // Logged before the host is asked, so the line carries the previous answer: with 8 cached and
    // a host that says 12, it reads "getAge：8" and 12 is returned. Test mode leaves the cache
    // untouched.
    Log::Info(prefix, AsText(cache));
    switch (Where())
    {
    case Platform::Test:
        return testAnswer;
    case Platform::Desktop:
        return cache;
    case Platform::Phone:
        break;
    }
    cache = (HostActivity::Current().*method)(); // host answers are outside input: taken as given
    return cache;
}

bool Constant::getReward()
{
    return Ask("getReward：", bReward, false, &HostActivity::GetReward);
}

std::string Constant::getChannel()
{
    return Ask("getChannel：", sChannel, std::string("none"), &HostActivity::GetChannel);
}

int Constant::getAge()
{
    return Ask("getAge：", nAge, 18, &HostActivity::GetAge);
}

int Constant::getStatus()
{
    return Ask("getStatus", nStatus, 0, &HostActivity::GetStatus);
}

bool Constant::getAdProj()
{
    return Ask("getAdProj", bAdProj, false, &HostActivity::GetAdProj);
}

int Constant::getPlan()
{
    return Ask("getPlan", nPlan, 0, &HostActivity::GetPlan);
}

bool Constant::Announce(bool logInTest, const std::string& line) const
{
    if (standIn)
        return false;
    Platform platform = Where();
    if (platform != Platform::Test || logInTest)
        Log::Info(line);
    return platform == Platform::Phone;
}

void Constant::openVideo(std::function<void()> action)
{
    if (standIn)
        return;
    Log::Info("openVideo");
    // Drops every listener, not just the last grant.
    rewardEvent.Clear();
    // The grant leaves as it runs: a host that reports one video twice pays it once.
    grant = rewardEvent.Add(*this, [this, action = std::move(action)] {
        // Removed before the action runs: an action that asks for another video stores a new id in
        // grant, and removing afterwards would take away the new grant.
        rewardEvent.Remove(grant);
        action();
    });
    if (Where() == Platform::Phone)
        HostActivity::Current().OpenVideo();
    else
        rewardEvent.Raise();
}

void Constant::changeState(int num)
{
    if (Announce(true, "changeState" + std::to_string(num)))
        HostActivity::Current().ChangeState(num);
}

void Constant::showTip(const std::string& s)
{
    if (Announce(false, "showTip：" + s))
        HostActivity::Current().ShowTip(s);
}

void Constant::wuchu()
{
    if (Announce(false, "wuchu"))
        HostActivity::Current().Wuchu();
}

void Constant::exit()
{
    if (Announce(true, "exit"))
        HostActivity::Current().Exit();
    else if (!standIn)
        Application::Quit(); // off the phone nobody else would end the game the player asked to leave
}

void Constant::clickYS()
{
    if (Announce(false, "clickYS"))
        HostActivity::Current().ClickYS();
}

void Constant::moreGame()
{
    if (Announce(true, "moreGame"))
        HostActivity::Current().MoreGame();
}

void Constant::clickAge()
{
    if (Announce(true, "clickAge"))
        HostActivity::Current().ClickAge();
}
