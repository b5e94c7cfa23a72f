#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Transformer;
class Player;

// The robot showcase: the hero plays the robot model from the start, and the robot NPC parked in his
// car form under the bridge stands up and goes for the hero once he comes near, as a transformer
// car on the road does when it reaches the player.
class TransformerDemo : public Component
{
public:
    static constexpr float WakeDistance = 10.0f; // m from the parked car

    Ref<GameObject> RobotModel;   // the player model played from the start
    Ref<GameObject> CarTemplate;  // pooled: the car form the robot NPC sits in
    Ref<Transformer> ParkedRobot; // parks where he stands

    void Reflect(FieldVisitor& visitor) override;

    bool RobotWoken() const { return woken; }
    GameObject* ParkedCar() const { return parkedCar.Get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SeatParkedRobot();

    Ref<GameObject> parkedCar;
    bool woken = false;
};
