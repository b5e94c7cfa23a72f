#include "game/ui/Constant.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/HostActivity.h"

bool Constant::isTest = true;

static const bool isTestReset = StaticReset::Register([] { Constant::isTest = true; });

Constant& Constant::instance()
{
    static Constant bridge;
    return bridge;
}

void Constant::wuchu()
{
    if (isTest)
        return;
    Log::Info("wuchu");
    HostActivity::Current().Wuchu();
}
