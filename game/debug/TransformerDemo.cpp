/*
 * Seats the parked robot in a pooled car at start, swaps the hero for the robot model, then
 * measures the distance between hero and car in every update until the robot begins to change. The
 * car and the woken flag carry the state from start to update. With no car seated, the updates do
 * nothing.
 */
#include "game/debug/TransformerDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"

static const bool transformerDemoType = ComponentTypes::Register<TransformerDemo>("TransformerDemo");

void TransformerDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RobotModel", RobotModel);
    visitor.Field("CarTemplate", CarTemplate);
    visitor.Field("ParkedRobot", ParkedRobot);
}

void TransformerDemo::OnStart()
{
    // Seating comes first, so a missing hero or model below still leaves the robot in his car.
    SeatParkedRobot();
    PlayerManager* players = PlayerManager::Instance();
    GameObject* model = RobotModel.Get();
    const Player* hero = players ? players->Player() : nullptr;
    if (!players || !model || !hero)
    {
        Log::Error("TransformerDemo on '", GetName(),
                   "': no player manager, hero or robot model; the hero stays as he is");
        return;
    }
    players->SwitchPlayer(*model, hero->GetTransform().GetPosition());
}

// The parked robot starts in his car form, as a transformer car the traffic sent would stop.
void TransformerDemo::SeatParkedRobot()
{
    Transformer* robot = ParkedRobot.Get();
    GameObject* carTemplate = CarTemplate.Get();
    if (!robot || !carTemplate)
        return;
    Transform& body = robot->GetTransform();
    GameObject& car =
        PoolManager::Instance().GetFromPool(*carTemplate, body.GetPosition(), body.GetRotation());
    parkedCar = &car;
    body.SetParent(&car.GetTransform(), true);
    if (BaseNPC* npc = robot->GetComponent<BaseNPC>())
        npc->Init();
    robot->Init(TransformerForm::Car);
    if (GameObject* model = robot->robotModel.Get())
        model->SetActive(false);
    // Kinematic, so gravity and forces don't pull him off the car he is parented to.
    if (Rigidbody* body = robot->GetComponent<Rigidbody>())
        body->SetKinematic(true);
    if (Collider* collider = robot->GetComponent<Collider>())
        collider->SetEnabled(false); // seated, as the fold leaves him
    robot->currentForm = TransformerForm::Car;
    if (BaseNPC* npc = robot->GetComponent<BaseNPC>())
        if (BaseControllerNPC* controller = npc->CurrentController())
            controller->SetEnabled(false);
}

void TransformerDemo::OnUpdate()
{
    Transformer* robot = ParkedRobot.Get();
    GameObject* car = parkedCar.Get();
    const PlayerManager* players = PlayerManager::Instance();
    // Asked for anew, as a model switch can put another hero in his place.
    Player* hero = players ? players->Player() : nullptr;
    if (woken || !robot || !car || !hero)
        return;
    // At exactly 10 m he wakes too; a hero 8 m off passes this check.
    if (Vector3::Distance(hero->GetTransform().GetPosition(), car->GetTransform().GetPosition()) >
        WakeDistance)
        return;
    robot->Transform(car, hero);
    // If the call started no change, this stays false and the next update tries again; once true,
    // the check above ends later updates early.
    woken = robot->transformating;
}
