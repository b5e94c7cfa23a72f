/*
 * Runs an ambient zone from set-up to fade-out. OnStart reads the layer and the effects volume;
 * SetUp, half a second later, gives the ambient points their pooled sources, builds a box's
 * trigger and starts Detect. DetectOnce then decides whether a sphere plays and whether the zone
 * should be quiet, and leaves the second answer in muting, which OnUpdate passes to Mute frame by
 * frame. A box starts and stops through its trigger callbacks instead, with SoftStop making the
 * last fade.
 */
#include "game/core/AmbientSoundPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/core/ActivateOnTriggerStayHack.h"
#include "game/core/PoolManager.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundServices.h"

#include <string>

static const bool ambientSoundPointType = ComponentTypes::Register<AmbientSoundPoint>("AmbientSoundPoint");

namespace
{
// One number shared by all zones, held in a function so that it is initialised on first use.
int& AmbiantSoundLayer()
{
    static int layer = -1;
    return layer;
}

// How close a source's volume must come to its target for the fade to count as done.
constexpr float FadeDoneMargin = 0.001f;
} // namespace

int AmbientSoundPoint::GetAmbiantSoundLayer()
{
    return AmbiantSoundLayer();
}

// AudioSource, AudioMixer and CurrentVolume are not visited, because SetUp fills them at run time.
void AmbientSoundPoint::AmbientPoint::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Name", Name);
    visitor.Field("AmbientSound", AmbientSound);
    visitor.Field("MaxVolume", MaxVolume);
    visitor.Field("MinVolume", MinVolume);
}

void AmbientSoundPoint::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("CurrZoneType", CurrZoneType);
    visitor.Field("SwitchingDistance", SwitchingDistance);
    visitor.Field("BoxRect", BoxRect);
    visitor.Field("AmbiantPointPrefab", AmbiantPointPrefab);
    visitor.Field("AmbientPoints", AmbientPoints);
}

void AmbientSoundPoint::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // Invoke in OnStart asks for SetUp by this name, so the two strings must match.
    methods.Add("SetUp", &AmbientSoundPoint::SetUp);
}

void AmbientSoundPoint::OnStart()
{
    AmbiantSoundLayer() = LayerTable::Project().NameToLayer(AmbiantSoundLayerName);
    Invoke("SetUp", 0.5f);
    SoundManager& sound = SoundManager::Instance();
    // The present volume is read here because the subscription below only brings later changes. A
    // new value reaches a playing source at the next Mute step.
    currentVolume = sound.GetValueByType(SoundManager::SoundType::GameSound);
    sound.GameSoundChanged.Add(*this, [this](float value) { currentVolume = value; });
}

void AmbientSoundPoint::SetUp()
{
    GameObject& zone = GetGameObject();
    player = ServiceSlot<SoundServices>::Current().Player();
    GameObject* parent = Runtime::Current().Find(PointsParetName);
    if (!parent)
        Log::Error("AmbientSoundPoint on '", zone.GetName(), "': no root object '", PointsParetName,
                   "' for the audio objects; they stay at the top of the scene");
    pointsParent = parent ? &parent->GetTransform() : nullptr;
    ambientSoundPoints.clear();
    for (AmbientSoundPoint* point : zone.GetComponentsInChildren<AmbientSoundPoint>())
        ambientSoundPoints.push_back(point);
    // A negative number means there is no layer to assign, and the zone keeps its own.
    if (AmbiantSoundLayer() >= 0)
        zone.SetLayer(AmbiantSoundLayer());

    GameObject* prefab = AmbiantPointPrefab.Get();
    if (!prefab && !AmbientPoints.empty())
        Log::Error("AmbientSoundPoint on '", zone.GetName(), "': no audio template, the zone stays silent");
    // Without a template the loop is skipped, but the trigger and the detection below are still
    // set up, so the zone can count as playing while it makes no sound.
    for (std::size_t i = 0; prefab && i < AmbientPoints.size(); ++i)
    {
        AmbientPoint& point = AmbientPoints[i];
        GameObject& copy = PoolManager::Instance().GetFromPool(*prefab);
        copy.GetTransform().SetParent(pointsParent.Get(), false);
        // The position is set after the parent, so that joining the parent cannot shift the copy
        // away from the zone.
        copy.GetTransform().SetPosition(GetTransform().GetPosition());
        copy.SetName(zone.GetName() + "_" + std::to_string(i));
        point.AudioSource = copy.GetComponent<AudioSource>();
        AudioSource* source = point.AudioSource.Get();
        if (!source)
        {
            Log::Error("AmbientSoundPoint on '", zone.GetName(), "': audio template '", prefab->GetName(),
                       "' has no AudioSource");
            // The point keeps a null source, which the play, stop and fade loops skip.
            continue;
        }
        source->SetClip(AudioSystem::Of(*this).GetClip(point.AmbientSound));
        point.CurrentVolume = point.MinVolume;
        source->SetVolume(point.MinVolume * currentVolume);
        source->SetMaxDistance(SwitchingDistance);
        point.AudioMixer = source->GetOutputGroup();
    }

    // A BoxRect of 40 x 10 x 40 gives a reach of 30: the trigger is on within 50 of the zone's
    // position and the clips fade down beyond 27.
    if (CurrZoneType == ZoneType::Box)
    {
        BoxTrigger = &zone.AddComponent<BoxCollider>();
        BoxTrigger->SetTrigger(true);
        BoxTrigger->SetSize(BoxRect);
        zone.AddComponent<ActivateOnTriggerStayHack>();
        // The sources keep the hearing distance given above; from here on this is the box's reach.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.0f;
    }
    // Detection starts last because its first check already uses the nested zones, the trigger and
    // the final SwitchingDistance.
    StartRoutine(Detect());
}

Routine AmbientSoundPoint::Detect()
{
    while (true)
    {
        DetectOnce();
        co_await Wait::Seconds(DetectTimeOut);
    }
}

void AmbientSoundPoint::DetectOnce()
{
    Transform* body = player.Get();
    if (!body)
    {
        // The player may be made after the zone: ask again until there is one.
        player = ServiceSlot<SoundServices>::Current().Player();
        muting = false;
        return;
    }
    float distance = Vector3::Distance(GetTransform().GetPosition(), body->GetPosition());
    if (CurrZoneType == ZoneType::Sphere)
    {
        // At exactly SwitchingDistance neither branch runs and the sphere stays as it was.
        // IsPlaing keeps a playing zone from being started again at each check.
        if (distance < SwitchingDistance && !IsPlaing)
            PlayAll();
        else if (distance > SwitchingDistance && IsPlaing)
            StopAll();
    }
    else if (BoxCollider* trigger = BoxTrigger.Get())
        trigger->SetEnabled(distance < SwitchingDistance + SwithOfset);

    // The list includes this zone itself, which must be passed over or it would mute itself as
    // soon as it played.
    bool innerPlays = false;
    for (const Ref<AmbientSoundPoint>& point : ambientSoundPoints)
        if (point.Get() && point.Get() != this && point->IsPlaing)
            innerPlays = true;
    // A sphere of radius 10 fades down from 9 outwards, so it is already growing quieter before it
    // stops past 10.
    muting = distance > MuteLerpSensitivity * SwitchingDistance || innerPlays;
}

void AmbientSoundPoint::OnUpdate()
{
    if (IsPlaing)
        Mute(muting);
}

bool AmbientSoundPoint::Mute(bool mute)
{
    float fraction = Time::DeltaTime() * MuteLerpSpeed;
    for (AmbientPoint& point : AmbientPoints)
    {
        AudioSource* source = point.AudioSource.Get();
        if (!source)
            continue;
        float target = mute ? point.MinVolume : point.MaxVolume;
        // Each step covers a share of the remaining gap: at 0.02 s a frame that is 0.01, so a fade
        // from 0 to 1 goes 0.01, 0.0199 and so on. It slows as it nears the target, hence the
        // margin in the test below.
        point.CurrentVolume = Mathf::Lerp(point.CurrentVolume, target, fraction);
        source->SetVolume(point.CurrentVolume * currentVolume);
        // The scaled source volume is held against the unscaled target: below full effects volume a
        // fade up never reaches it, which only keeps the step running.
        float volume = source->GetVolume();
        if (mute ? volume <= point.MinVolume + FadeDoneMargin : volume >= point.MaxVolume - FadeDoneMargin)
            return true;
    }
    return false;
}

void AmbientSoundPoint::OnTriggerEnter(Collider&)
{
    if (!IsPlaing)
        PlayAll();
}

void AmbientSoundPoint::OnTriggerExit(Collider&)
{
    // Cleared before the fade has finished, so OnUpdate leaves the fading to SoftStop and an
    // enclosing zone can grow louder while this one dies away.
    IsPlaing = false;
    StartRoutine(SoftStop());
}

Routine AmbientSoundPoint::SoftStop()
{
    while (!Mute(true))
        co_await Wait::Frame();
    for (AmbientPoint& point : AmbientPoints)
        if (AudioSource* source = point.AudioSource.Get())
            source->Stop();
}

void AmbientSoundPoint::PlayAll()
{
    for (AmbientPoint& point : AmbientPoints)
        if (AudioSource* source = point.AudioSource.Get())
            source->Play();
    IsPlaing = true;
}

void AmbientSoundPoint::StopAll()
{
    // CurrentVolume is left alone, so the next PlayAll resumes from the level reached here.
    for (AmbientPoint& point : AmbientPoints)
        if (AudioSource* source = point.AudioSource.Get())
            source->Stop();
    IsPlaing = false;
}
