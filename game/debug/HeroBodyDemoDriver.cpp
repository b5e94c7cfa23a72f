/*
 * Builds one AnimationController::Input per physics step and hands it to the hero's controller.
 * The record comes from the input channels once the stick or a button has been used, before that
 * from a timed circle, and keeps its default movement when FixedLoop is off. Look point, death
 * flag and attack state are then filled in alike for each source, and Move runs before Footsteps.
 */
#include "game/debug/HeroBodyDemoDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/controls/InputManager.h"

static const bool heroBodyDemoDriverType = ComponentTypes::Register<HeroBodyDemoDriver>("HeroBodyDemoDriver");

namespace
{
constexpr float LookDistance = 50.0f; // m ahead the hero looks
constexpr float EyeHeight = 1.5f;
} // namespace

void HeroBodyDemoDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("FixedLoop", FixedLoop);
    visitor.Field("LoopPeriod", LoopPeriod);
    visitor.Field("JumpEvery", JumpEvery);
    visitor.Field("JumpHold", JumpHold);
}

void HeroBodyDemoDriver::OnCreate()
{
    player = GetComponent<::Player>();
    if (::Player* hero = player.Get())
        hero->Remote = true; // this record moves him, not his own reading of the channels
}

void HeroBodyDemoDriver::OnFixedUpdate()
{
    ::Player* hero = player.Get();
    AnimationController* driver = hero ? hero->GetAnimationController() : nullptr;
    if (!driver)
        return;
    AnimationController::Input input;
    InputManager* channels = FindInstance<InputManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    const Vector2 stick = channels ? channels->GetInput(InputType::Move, Vector2()) : Vector2();
    const bool pressed = channels && (channels->GetInput(InputType::Jump, false) ||
                                      channels->GetInput(InputType::Sprint, false) ||
                                      channels->GetInput(InputType::Crouch, false));
    // Latched: letting go of the stick leaves him standing and does not bring the loop back.
    inputTookOver = inputTookOver || stick.SqrMagnitude() > 0.0f || pressed;
    if (inputTookOver)
    {
        const CameraManager* cameras =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
        const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
        Vector3 forward = camera ? camera->GetTransform().GetForward() : Vector3::Forward;
        // Flattened so the camera's pitch does not shorten the walk direction; a camera looking
        // straight down leaves nothing, and world forward stands in.
        forward.y = 0.0f;
        forward = forward.SqrMagnitude() > 0.0f ? forward.Normalized() : Vector3::Forward;
        const Vector3 right = Vector3::Cross(Vector3::Up, forward);
        // Clamped so a diagonal is no faster than straight ahead: stick (1, 1) has length 1.41 and
        // comes out as 1.
        input.camMove = Vector3::ClampMagnitude(forward * stick.y + right * stick.x, 1.0f);
        input.inputMove = Vector3(stick.x, stick.y, 0.0f);
        input.jump = channels->GetInput(InputType::Jump, false);
        input.sprint = channels->GetInput(InputType::Sprint, false);
        input.crouch = channels->GetInput(InputType::Crouch, false);
    }
    else if (FixedLoop)
    {
        loopTime += Time::DeltaTime();
        // The angle turns his direction, not his position: with a period of 20, 5 s gives 90
        // degrees, from +Z round to +X.
        const float angle = loopTime / LoopPeriod * 360.0f * Mathf::Deg2Rad;
        input.camMove = Vector3(Mathf::Sin(angle), 0.0f, Mathf::Cos(angle));
        input.inputMove = Vector3(0.0f, 1.0f, 0.0f);
        // True in the last JumpHold seconds of each interval: with 6 and 0.3, just after 5.7 s up
        // to 6 s.
        input.jump = Mathf::Repeat(loopTime, JumpEvery) > JumpEvery - JumpHold;
    }
    // Standing still, he looks along his own facing, so the look point stays ahead of him.
    const Vector3 ahead =
        input.camMove.SqrMagnitude() > 0.0f ? input.camMove : hero->GetTransform().GetForward();
    input.lookPos = hero->GetTransform().GetPosition() + Vector3::Up * EyeHeight + ahead * LookDistance;
    input.die = hero->IsDead();
    input.AttackState = &hero->UpdateAttackState(false);
    driver->Move(input);
    hero->Footsteps();
}
