#include "game/debug/DeathDemoDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIImage.h"
#include "game/character/DamageType.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/debug/DemoHeroPlacement.h"
#include "game/vehicles/DrivableVehicle.h"

#include <algorithm>
#include <vector>

static const bool deathDemoDriverType = ComponentTypes::Register<DeathDemoDriver>("DeathDemoDriver");

namespace
{
constexpr float Lethal = 1000.0f;     // more health than any hero has
constexpr float SeatedFor = 2.0f;     // real seconds at the wheel before he dies there
constexpr float FirstDeath = 1.0f;    // real seconds from the start to the first death
constexpr float FallHealth = 20.0f;   // what he has left as he goes off the tower
constexpr float DeathTimeout = 10.0f; // real seconds a death may take to come (the fall's are about 3)

enum Death
{
    Fall,
    Drowning,
    Shot,
    BlownUp,
    AtTheWheel,
};
} // namespace

void DeathDemoDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("FallPoint", FallPoint);
    visitor.Field("DrownPoint", DrownPoint);
    visitor.Field("Officer", Officer);
    visitor.Field("Vehicle", Vehicle);
    visitor.Field("Pause", Pause);
}

void DeathDemoDriver::OnStart()
{
    StartRoutine(RunInTurn());
}

void DeathDemoDriver::OnUpdate()
{
    for (int death = 0; death < Deaths; ++death)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + death)))
        {
            keysTookOver = true;
            Kill(death);
        }
}

Routine DeathDemoDriver::RunInTurn()
{
    co_await Wait::Realtime(FirstDeath);
    for (int death = 0; !keysTookOver; death = (death + 1) % Deaths)
    {
        Kill(death);
        // A fall takes its time to kill; a death that never comes leaves the round to go on.
        const float killedBy = Time::RealtimeSinceStartup() + DeathTimeout;
        co_await Wait::Until([killedBy] {
            const PlayerDieManager* deaths = PlayerDieManager::Instance();
            return (deaths && deaths->deadEventTriggered) || Time::RealtimeSinceStartup() >= killedBy;
        });
        // The flow's last step is a wait of its own before the death is told to the quests.
        co_await Wait::Until([this] { return FlowEnded(); });
        co_await Wait::Realtime(PlayerDieManager::DeadEventDelay + Pause);
    }
}

bool DeathDemoDriver::FlowEnded() const
{
    const PlayerDieManager* deaths = PlayerDieManager::Instance();
    const ::Player* hero = PlayerInteractionsManager::Instance().Player();
    if (!deaths || !hero || hero->Dead || deaths->deadEventTriggered)
        return false;
    const UIImage* black = deaths->Links.BlackScreen.Get();
    return !black || black->GetColor().a == 0.0f;
}

void DeathDemoDriver::Kill(int death)
{
    ::Player* hero = PlayerInteractionsManager::Instance().Player();
    const PlayerDieManager* deaths = PlayerDieManager::Instance();
    if (!hero || hero->Dead || !deaths || deaths->deadEventTriggered)
        return;
    ++started;
    switch (death)
    {
    case Fall:
        if (const GameObject* point = FallPoint.Get())
        {
            // The ground's blow, 40 m down, knocks a healthy hero over before his landing can hurt him;
            // a hurt one it kills.
            hero->Health->Current = std::min(hero->Health->Current, FallHealth);
            PlaceDemoHero(*hero, point->GetTransform().GetPosition());
        }
        break;
    case Drowning:
        if (const GameObject* point = DrownPoint.Get())
            PlaceDemoHero(*hero, point->GetTransform().GetPosition());
        hero->OnHit(DamageType::Water, nullptr, Lethal, Vector3::Zero, Vector3::Zero);
        break;
    case Shot:
        hero->OnHit(DamageType::Bullet, Officer.Get(), Lethal, Vector3::Zero, Vector3::Zero);
        break;
    case BlownUp:
        hero->OnHit(DamageType::Explosion, nullptr, Lethal, Vector3::Zero, Vector3::Zero);
        break;
    case AtTheWheel:
        StartRoutine(DieAtTheWheel(hero));
        break;
    default:
        Log::Error("DeathDemoDriver on '", GetName(), "': no death ", death);
    }
}

Routine DeathDemoDriver::DieAtTheWheel(Ref<::Player> hero)
{
    DrivableVehicle* vehicle = Vehicle.Get();
    if (!vehicle)
    {
        Log::Error("DeathDemoDriver on '", GetName(), "': no vehicle to die in");
        co_return;
    }
    const std::vector<Ref<Transform>>& doors = vehicle->VehiclePoints.EnterFromPositions;
    if (::Player* driver = hero.Get(); driver && !doors.empty() && doors[0].Get())
        PlaceDemoHero(*driver, doors[0]->GetPosition()); // at the door, as his walk to it would end
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    interactions.LastDrivableVehicle = vehicle;
    interactions.InteractionWithVehicle();
    co_await Wait::Realtime(SeatedFor);
    if (::Player* driver = hero.Get())
        driver->OnHit(DamageType::Collision, nullptr, Lethal, Vector3::Zero, Vector3::Zero);
}
