/*
 * Stages a fight by spawning a line of pooled NPCs, switching each to its smart controller and
 * giving it the hero as target. OnUpdate drives it: it sets the hero's health once, then spawns on
 * a timer or a key press. Each spawn first hands the previous gang back to the pools, so at most
 * one gang tracked here is out at a time.
 */
#include "game/debug/SmartNpcDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"

static const bool smartNpcDemoType = ComponentTypes::Register<SmartNpcDemo>("SmartNpcDemo");

void SmartNpcDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("HeroHealth", HeroHealth);
    visitor.Field("SpawnPoint", SpawnPoint);
    visitor.Field("Gang", Gang);
}

void SmartNpcDemo::OnStart()
{
    firstGangAt = Time::CurrentTime() + FirstGangTime;
}

void SmartNpcDemo::OnUpdate()
{
    // After his own start, which sets his health from his stats.
    if (HitEntity* hero = Hero.Get(); hero && !heroReady)
    {
        // The flag makes this a one-time step; otherwise each frame would refill his health and
        // undo the damage he takes.
        heroReady = true;
        hero->Health->Setup(HeroHealth, HeroHealth);
    }
    const bool firstDue = !firstGangOut && Time::CurrentTime() >= firstGangAt;
    if (firstDue || Input::GetKeyDown(KeyCode::G))
    {
        // Set on a key press too, so pressing G before the timer is due replaces the timed gang
        // instead of adding a second one right after.
        firstGangOut = true;
        SpawnGang();
    }
}

void SmartNpcDemo::SpawnGang()
{
    const Transform* point = SpawnPoint.Get();
    HitEntity* hero = Hero.Get();
    if (!point || !hero)
    {
        Log::Error("SmartNpcDemo on '", GetGameObject().GetName(), "': no spawn point or no hero");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    // A gangster who is no longer active, such as one killed and already back in his pool, is not
    // returned again.
    for (const Ref<BaseNPC>& old : spawned)
        if (BaseNPC* npc = old.Get(); npc && npc->GetGameObject().IsActiveSelf())
            pools.ReturnToPool(&npc->GetGameObject());
    spawned.clear();
    // Centres the line on the spawn point: three gangsters 2 m apart start at -2 and stand at -2,
    // 0 and 2; two stand at -1 and 1.
    const float first = -Spacing * 0.5f * (static_cast<float>(Gang.size()) - 1.0f);
    for (std::size_t i = 0; i < Gang.size(); ++i)
    {
        GameObject* gangster = Gang[i].Get();
        // An empty slot is skipped but still counts in the spacing, so it leaves a gap in the
        // line.
        if (!gangster)
            continue;
        const Vector3 at = point->GetPosition() + point->GetRight() * (first + Spacing * static_cast<float>(i));
        BaseNPC* npc = pools.GetFromPool(*gangster, at, point->GetRotation()).GetComponent<BaseNPC>();
        if (!npc)
        {
            Log::Error("SmartNpcDemo: '", gangster->GetName(), "' is no NPC");
            continue;
        }
        BaseControllerNPC* controller = nullptr;
        // The new controller comes back through the second argument, which starts as null so that
        // the cast below simply fails if none is given.
        npc->ChangeController(NPCControllerType::Smart, controller);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller))
        {
            smart->AddPersonalTarget(hero);
            smart->InitBackToDummyLogic();
        }
        spawned.push_back(npc);
    }
}
