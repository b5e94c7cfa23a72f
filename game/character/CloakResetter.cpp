/*
 * Switches the cloth it finds off on enable and back on after a countdown in OnUpdate, with
 * reseted marking that nothing is left to do.
 */
#include "game/character/CloakResetter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

static const bool cloakResetterType = ComponentTypes::Register<CloakResetter>("CloakResetter");

void CloakResetter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("cloak", cloak);
    visitor.Field("Frames", Frames);
}

void CloakResetter::OnEnable()
{
    if (!cloak.Get())
        cloak = GetComponent<Cloth>();
    Cloth* cloth = cloak.Get();
    if (!cloth)
        return;
    cloth->SetEnabled(false);
    framesToWait = Frames;
    reseted = false;
}

void CloakResetter::OnUpdate()
{
    if (reseted)
        return;
    // With Frames at 1 the first update only counts down and the second turns the cloth on.
    if (framesToWait > 0)
    {
        --framesToWait;
        return;
    }
    if (Cloth* cloth = cloak.Get())
        cloth->SetEnabled(true);
    reseted = true;
    if (DebugLog)
        Log::Info("Cloak reseted");
}
