/*
 * Holds a body's hips near a given water height by working on their rigidbody in the fixed step.
 * Init supplies the body and the height and must run again after a disable, which clears isInit;
 * until then the step does nothing.
 */
#include "game/population/RagdollDrowning.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"

static const bool ragdollDrowningType = ComponentTypes::Register<RagdollDrowning>("RagdollDrowning");

void RagdollDrowning::Init(Transform& hipsBone, float hight)
{
    waterHight = hight;
    hips = hipsBone.GetGameObject().GetComponent<Rigidbody>();
    isInit = true;
    if (Rigidbody* body = hips.Get())
        body->SetVelocity(Vector3::Zero);
}

void RagdollDrowning::OnFixedUpdate()
{
    Rigidbody* body = hips.Get();
    if (!isInit || !body)
        return;
    // Out of the hero's sight the float is not worth its step; a pooled float goes back, one on a
    // bone stays and waits to be seen again.
    if (const PlayerManager* players = PlayerManager::Instance();
        players && !players->OnPlayerSignline(GetTransform()))
    {
        if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
            pools->ReturnToPool(&GetGameObject());
        return;
    }
    const Vector3 position = body->GetPosition();
    // The force grows with depth: hips 0.5 m under get 550 N upwards, while hips above the surface
    // get a negative value that pulls them down.
    body->AddForce(Vector3::Up * (FloatingForсe * (waterHight - position.y)));
    Vector3 velocity = body->GetVelocity();
    velocity.x = Mathf::Clamp(velocity.x, -ClampVelocity, ClampVelocity);
    velocity.z = Mathf::Clamp(velocity.z, -ClampVelocity, ClampVelocity);
    body->SetVelocity(velocity);
    Vector3 spin = body->GetAngularVelocity();
    spin.y = 0.0f;
    body->SetAngularVelocity(spin);
    // Closes a share of the remaining height equal to the step time, so a 0.02 s step covers 2% of
    // it; x and z stay as read above.
    body->SetPosition(
        Vector3::Lerp(position, Vector3(position.x, waterHight, position.z), Time::DeltaTime()));
}
