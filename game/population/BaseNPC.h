#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/NPCControllerType.h"
#include "game/population/TalkingObject.h"

#include <vector>

class Animator;
class BaseStatusNPC;
class GameObject;
class HitEntity;
class Rigidbody;
class SmartHumanoidAnimationController;
class SpecificNPCLinks;
class WaterSensor;

// An NPC's root. It owns no behaviour of its own: it borrows one behaviour controller at a time from
// the pool, by kind, from its own list of controller templates, relays alarms to the one it runs, and
// goes back to its pool once it stands outside the active sectors.
class BaseNPC : public Component, public IInitable
{
public:
    using NPCControllerType = ::NPCControllerType;

    // One entry of the NPC's list: the controller template it runs for a kind.
    struct NPCControllerLink
    {
        NPCControllerType ControllerType = NPCControllerType::None;
        Ref<BaseControllerNPC> Controller;
        void Reflect(FieldVisitor& visitor);
    };

    static constexpr int ToCheckSectorTime = 1; // s after Init before the sector check may remove it

    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple; // taken at Init and when calm again
    Ref<Rigidbody> NPCRigidbody;
    Ref<Animator> NPCAnimator;
    Ref<GameObject> RootModel;
    Ref<SpecificNPCLinks> SpecificNpcLinks;
    Ref<BaseStatusNPC> StatusNpc;
    Ref<TalkingObject> NPCPhrases;
    Ref<::WaterSensor> WaterSensor; // found among the children on creation when not set

    void Reflect(FieldVisitor& visitor) override;

    void Init() override;
    void DeInit() override;
    // The disturber's faction is not friendly with this NPC's: it turns smart and goes for him.
    virtual void OnAlarm(HitEntity* disturber);
    virtual void ChangeController(NPCControllerType newControllerType);
    // Already running that kind: its controller, nothing changes. Otherwise the current controller
    // goes back to its pool and the first listed template of the kind is taken. A kind without a
    // template throws "Controller type '<kind>' for NPC '<name>' not assigned!", the NPC left with
    // no controller.
    virtual void ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller);

    BaseControllerNPC* CurrentController() const { return currentNpcController.Get(); }
    // None while a new controller's Init runs.
    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    void DeInitCurrentController();
    void TryTalk(TalkingObject::PhraseType type);

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    // The animator sits on the root, so only the root hears its passes: they go on to the fighting
    // controller's motor. Without one the walk's own root motion moves the NPC.
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layer) override;

private:
    void InitController(BaseControllerNPC& prefab);
    SmartHumanoidAnimationController* CurrentMotor() const;
    void SlowUpdate();

    Ref<BaseControllerNPC> currentNpcController;
    NPCControllerType currentControllerType = NPCControllerType::None;
    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, 1.0f};
    float toCheckSectorTimer = 0.0f;
};
