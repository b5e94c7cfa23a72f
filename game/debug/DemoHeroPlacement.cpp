/*
 * Moves the hero by writing one point to his guard, transform and rigidbody, the guard and body
 * only if he has them; the overload with a facing places him first, then turns him.
 */
#include "game/debug/DemoHeroPlacement.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/Player.h"

void PlaceDemoHero(Player& hero, const Vector3& at)
{
    if (DontGoThroughThings* guard = hero.GetComponent<DontGoThroughThings>())
        guard->SetPrevPostion(at);
    hero.GetTransform().SetPosition(at);
    if (Rigidbody* body = hero.GetComponent<Rigidbody>())
    {
        body->SetPosition(at);
        // Speed from before the jump, as in a fall, would otherwise carry on from the new point.
        body->SetVelocity(Vector3::Zero);
    }
}

void PlaceDemoHero(Player& hero, const Vector3& at, const Quaternion& facing)
{
    PlaceDemoHero(hero, at);
    hero.GetTransform().SetRotation(facing);
    if (Rigidbody* body = hero.GetComponent<Rigidbody>())
        body->SetRotation(facing);
}
