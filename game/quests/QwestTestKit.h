/*
 * Builds a small quest scene for tests and records what quests and tasks do in it. QwestWorld sets
 * up the managers, HUD parts and sounds in its constructor; StartHub then writes the quest list to
 * a temporary file and brings the hub to life over it. Recording tasks and achievements write the
 * events they hear into one trace vector owned by the test, so the order across several recorders
 * can be compared as plain strings. The query methods read the pools, the hub and the music, so
 * most of them need the world, and QwestNamed also needs StartHub first.
 */
#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/character/FactionsManager.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/LevelManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/quests/Achievement.h"
#include "game/quests/BaseTask.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMarkManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

// For the quest tests: a quest list in a file of this process's own, named the way the hub's
// fields name their lists (a path below the assets folder).
class QwestListFile
{
public:
    // The path depends on the name and process id alone: "quest-list" in process 1234 becomes
    // "herocity-quest-list-1234.json". Test processes running side by side stay apart, but two
    // lists alive in one process need different names.
    QwestListFile(std::string_view name, std::string_view text)
        : file(std::filesystem::temp_directory_path() /
               ("herocity-" + std::string(name) + "-" + std::to_string(::getpid()) + ".json"))
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a hub can read it. Binary mode keeps the bytes exactly as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    ~QwestListFile()
    {
        // The error_code overload keeps the destructor from throwing when the file can't be
        // removed.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // One object owns the file; a copy would delete it while the other still names it.
    QwestListFile(const QwestListFile&) = delete;
    QwestListFile& operator=(const QwestListFile&) = delete;

    std::string AssetPath() const
    {
        return std::filesystem::relative(file, std::filesystem::absolute(AssetFiles::GetRoot())).string();
    }

private:
    std::filesystem::path file;
};

// Writes each of the fourteen events that reach it into a shared trace as "<label>.<Event>"; the
// death's kind follows its name ("task.PlayerDead:0"), and a kill may act.
template <typename Base> class EventRecorder : public Base
{
public:
    // Keeps only the vector's address, so the vector must outlive the recorder. Until this is
    // called, events are dropped silently.
    void Bind(std::string newLabel, std::vector<std::string>& into)
    {
        label = std::move(newLabel);
        trace = &into;
    }

    // This override and those below don't forward to Base, so a recorded event sets off none of
    // the base's own handling. Falling, for example, is written as "PlayerDead:2".
    void PlayerDeadEvent(SuicideAchievment::DethType type) override
    {
        Heard("PlayerDead:" + std::to_string(static_cast<int>(type)));
    }
    void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) override
    {
        // Written before the callback runs, so whatever the callback sets off comes later in the
        // trace.
        Heard("NpcKilled");
        if (onKill)
            onKill();
    }
    void PickedQwestItemEvent(const Vector3&, QwestPickupType, BaseTask*) override
    {
        Heard("PickedQwestItem");
    }
    void PointReachedEvent(const Vector3&, BaseTask*) override { Heard("PointReached"); }
    void PointReachedByVehicleEvent(const Vector3&, BaseTask*, DrivableVehicle*) override
    {
        Heard("PointReachedByVehicle");
    }
    void GetIntoVehicleEvent(DrivableVehicle&) override { Heard("GetIntoVehicle"); }
    void GetOutVehicleEvent(DrivableVehicle&) override { Heard("GetOutVehicle"); }
    void PickUpCollectionEvent(const std::string&) override { Heard("PickUpCollection"); }
    void GetLevelEvent(int) override { Heard("GetLevel"); }
    void GetShopEvent() override { Heard("GetShop"); }
    void BuyItemEvent(GameItem*) override { Heard("BuyItem"); }
    void EquipItemEvent(int) override { Heard("EquipItem"); }
    void VehicleDrawingEvent(DrivableVehicle&) override { Heard("VehicleDrawing"); }
    void PlayerLeaveZoneEvent(const Vector3&, BaseTask*) override { Heard("PlayerLeaveZone"); }

    std::function<void()> onKill;

protected:
    void Heard(const std::string& event)
    {
        if (trace)
            trace->push_back(label + "." + event);
    }

private:
    std::string label;
    // Borrowed from the test; null until Bind.
    std::vector<std::string>* trace = nullptr;
};

// A task that also writes its own steps ("a.init", "a.start", "a.finish", "a.fail") and may act
// when it starts.
class RecordingTask : public EventRecorder<BaseTask>
{
public:
    RecordingTask(std::string name, std::vector<std::string>& trace) { Bind(std::move(name), trace); }

    void TaskStart() override
    {
        // Traced first, so a start that moves straight on to another task still shows its own step
        // before what follows. BaseTask::TaskStart isn't called.
        Heard("start");
        if (onStart)
            onStart(*this);
    }
    void Init(Qwest& qwest) override
    {
        // The one step that runs the base version as well; the entry is written only once that has
        // returned.
        BaseTask::Init(qwest);
        Heard("init");
    }
    void Finished() override { Heard("finish"); }
    void Failed() override
    {
        Heard("fail");
        if (onFail)
            onFail();
    }

    // Follows CurrentQwest without a check, so call it only while the task belongs to a quest, for
    // instance from onStart.
    void MoveOn(BaseTask* task) { CurrentQwest->MoveToTask(task); }
    void SetTarget(GameObject* target) { Target = target; }

    std::function<void(RecordingTask&)> onStart;
    std::function<void()> onFail;
};

using RecordingAchievement = EventRecorder<Achievement>;

// The smallest game scene a hub works in: pools, the player's values, the HUD hub, the marks, the
// countdown with its text, the reward panel and the sounds (a 10 s "fail" clip and a "questFailed"
// one, so a copy stays lent while a test looks), in a content root of the test's own.
class QwestWorld
{
public:
    // The members below with initializers, among them the runner, the pools and the shared scene
    // objects, already exist when this body runs. Several objects are switched off while their
    // component is added and its fields are filled, then switched on, so the component doesn't
    // come to life with empty fields.
    explicit QwestWorld(bool withHud = true)
    {
        GameObject& managers = World().CreateGameObject("Managers");
        managers.AddComponent<PlayerInfoManager>();
        managers.AddComponent<LevelManager>();
        // Without the HUD a test can see how quests behave when no UIGame exists.
        if (withHud)
            managers.AddComponent<UIGame>();
        managers.AddComponent<DialogManager>();
        GameObject& factions = World().CreateGameObject("FactionsManager");
        factions.SetActive(false);
        factions.AddComponent<FactionsManager>();
        factions.SetActive(true);

        staticMark.SetActive(false);
        GameObject& marks = World().CreateGameObject("Marks");
        marks.SetActive(false);
        marks.AddComponent<UIMarkManager>().m_StaticMark.markView = &staticMark;
        marks.SetActive(true);

        GameObject& timerObject = World().CreateGameObject("Timer");
        timerObject.SetActive(false);
        timer = &timerObject.AddComponent<QwestTimerManager>();
        timerText = &World().CreateGameObject("TimerText").AddComponent<Text>();
        timer->TimerText = timerText;
        timerObject.SetActive(true);

        GameObject& panelObject = World().CreateGameObject("CompletePanel");
        panelObject.SetActive(false);
        QwestCompletePanel& panel = panelObject.AddComponent<QwestCompletePanel>();
        completePanel.SetActive(false);
        panel.MissionCompletePanel = &completePanel;
        panel.HeaderText = &completePanel.AddComponent<Text>();
        panelObject.SetActive(true);

        // Serves as the pattern for point sounds, so it must stay silent and inactive itself.
        speaker.AddComponent<AudioSource>().SetPlayOnAwake(false);
        speaker.SetActive(false);
        GameObject& sounds = World().CreateGameObject("PointSounds");
        sounds.SetActive(false);
        PointSoundManager& pointSounds = sounds.AddComponent<PointSoundManager>();
        pointSounds.pointSound = &speaker;
        // The lower-case names match the clips in the audio folder below, and PlayingSounds
        // reports those, so tests compare with "fail" rather than "Fail".
        pointSounds.AudioClips = {{"Fail", {}, "fail", 1.0f, TypeOfSound::Fail},
                                  {"QwestFailed", {}, "questFailed", 1.0f, TypeOfSound::None}};
        sounds.SetActive(true);
        GameObject& music = World().CreateGameObject("Music");
        music.SetActive(false);
        music.AddComponent<BackgroundMusic>().TimeQuestClip = "timeLoop";
        music.SetActive(true);

        startTemplate.SetActive(false); // a scene object standing in as the start point's template
        startTemplate.AddComponent<SphereCollider>().SetTrigger(true);
        startTemplate.AddComponent<QwestStart>();
    }

    ::Scene& World() { return runner.GetScene(); }

    // A mini-map mark per id under the hub's mark list.
    void AddMapMarks(int count)
    {
        // Numbering starts at 0 on each call: a count of 3 adds Mark0, Mark1 and Mark2. Zero or
        // less adds nothing.
        for (int i = 0; i < count; ++i)
        {
            GameObject& mark = World().CreateGameObject("Mark" + std::to_string(i));
            mark.AddComponent<MarkForMiniMap>();
            mark.GetTransform().SetParent(&markList.GetTransform());
        }
    }

    // The hub over the list's text, made as a scene would make it; achievements may be added to
    // its object by the caller before it is created.
    GameEventManager& StartHub(std::string_view listText,
                               const std::function<void(GameObject&)>& beforeCreate = {})
    {
        list = std::make_unique<QwestListFile>("quest-list", listText);
        GameObject& object = World().CreateGameObject("GameEventManager");
        object.SetActive(false);
        GameEventManager& hub = object.AddComponent<GameEventManager>();
        // Both list fields name the same file, so the quests are the same whichever one the hub
        // reads.
        hub.SerializedQwests = list->AssetPath();
        hub.SerializedQwests_zh = list->AssetPath();
        hub.QwestStartPrefab = &startTemplate;
        hub.MapMarksListTransform = &markList;
        // Runs with the hub's fields set but its object still inactive, so components added here
        // are in place when the hub starts.
        if (beforeCreate)
            beforeCreate(object);
        object.SetActive(true);
        return hub;
    }

    // Compares the exact name and returns the first match. A missing quest throws, so a misspelt
    // name stops the test at once instead of passing on a null.
    Qwest& QwestNamed(const std::string& name)
    {
        for (Qwest* qwest : GameEventManager::Instance().AllQwests())
            if (qwest->Name == name)
                return *qwest;
        throw std::runtime_error("no quest " + name);
    }

    // The start points lent out, in the order taken.
    std::vector<QwestStart*> StartPoints()
    {
        // The pool fills the slots from the front and returns how many it used; resizing cuts off
        // the empty rest. With three points lent, three pointers remain.
        std::vector<QwestStart*> points(64);
        points.resize(static_cast<std::size_t>(pools.GetItemInUse<QwestStart>(points)));
        return points;
    }

    // The point sounds playing now, by clip name.
    std::vector<std::string> PlayingSounds()
    {
        std::vector<AudioSource*> sources(16);
        sources.resize(static_cast<std::size_t>(pools.GetItemInUse<AudioSource>(sources)));
        std::vector<std::string> names;
        // A source without a clip still adds an empty name, so the result has one entry per lent
        // source. Being lent is what counts here; IsPlaying isn't asked.
        for (AudioSource* source : sources)
            names.push_back(source->GetClip() ? source->GetClip()->GetName() : "");
        return names;
    }

    bool TimeLoopPlays()
    {
        // True only for the time quest's clip, so other background music doesn't count.
        AudioSource* source = BackgroundMusic::Instance()->GetAudioSource();
        return source && source->IsPlaying() && source->GetClip() &&
               source->GetClip()->GetName() == "timeLoop";
    }

    // Declaration order matters from here on. The clips come before the runner and so outlive it,
    // and the runner must precede the members whose initializers call World().
    TestAudioFolder audio{"quest-audio", {{"fail", 10.0f}, {"questFailed", 10.0f}, {"timeLoop", 30.0f}}};
    HeadlessRunner runner;
    TestProfileStore store{"quests"};
    // These references point at objects that belong to the runner's scene; the world doesn't
    // delete them itself.
    PoolManager& pools = World().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& staticMark = World().CreateGameObject("StaticMark");
    GameObject& completePanel = World().CreateGameObject("MissionComplete");
    GameObject& speaker = World().CreateGameObject("Speaker");
    GameObject& startTemplate = World().CreateGameObject("QwestStart");
    GameObject& markList = World().CreateGameObject("MapMarks");
    QwestTimerManager* timer = nullptr;
    Text* timerText = nullptr;
    std::unique_ptr<QwestListFile> list;
};
