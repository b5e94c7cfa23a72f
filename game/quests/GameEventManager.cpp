/*
 * Moves quests between the map and play, and passes game events on to whoever waits for them. A
 * quest waits in availableQwests, StartQwest moves it to activeQwests, and from there it is either
 * resolved, which records it and places its followers, or failed, which puts it back on the map.
 * One active quest is marked, and the map mark, the GPS point and the arrow follow its target.
 * Events go to the current tasks of active quests and to unfinished achievements, whose records
 * are saved on pause, on quit and on the HUD's events.
 */
#include "game/quests/GameEventManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/economy/CollectionPickUpsManager.h"
#include "game/quests/Achievement.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestDocument.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/quests/Updater.h"
#include "game/ui/GPSManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMarkManager.h"

#include <algorithm>
#include <limits>

static const bool gameEventManagerType = ComponentTypes::Register<GameEventManager>("GameEventManager");

namespace
{
template <typename T> bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

Vector3 HeroPosition()
{
    ::Player* player = PlayerInteractionsManager::Instance().Player();
    return player ? player->GetTransform().GetPosition() : Vector3::Zero;
}

// Keeps the order of the rest, which MarkFirstActive relies on; an item that is not in the list
// changes nothing.
template <typename T> void RemoveFirst(std::vector<T*>& list, const T* item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}
} // namespace

GameEventManager& GameEventManager::Instance()
{
    return *FindInstance<GameEventManager>({InstanceKind::Registered});
}

bool GameEventManager::Exists()
{
    return SingleInstance<GameEventManager>::Exists();
}

void GameEventManager::Reflect(FieldVisitor& visitor)
{
    visitor.Field("SerializedQwests", SerializedQwests);
    visitor.Field("SerializedQwests_zh", SerializedQwests_zh);
    visitor.Field("MMMark", MMMark);
    visitor.Field("MapMarksListTransform", MapMarksListTransform);
    visitor.Field("QwestStartPrefab", QwestStartPrefab);
    visitor.Field("QwestPointPrefab", QwestPointPrefab);
    visitor.Field("QwestVehiclePointPrefab", QwestVehiclePointPrefab);
    visitor.Field("QwestBossPointPrefab", QwestBossPointPrefab);
    visitor.Field("AchievmentsReset", AchievmentsReset);
    visitor.Field("achievmentUI", achievmentUI);
}

void GameEventManager::OnCreate()
{
    // Only the first hub registers and listens to the HUD, so a HUD event saves once.
    if (!Exists())
    {
        RegisterInstance(*this);
        SubscribeToHud();
    }
    lastFailAlarmTime = -std::numeric_limits<float>::infinity(); // the first refusal always sounds
    // All marks start hidden; placing a quest shows its own again.
    if (GameObject* marks = MapMarksListTransform.Get())
        for (MarkForMiniMap* mark : marks->GetComponentsInChildren<MarkForMiniMap>())
            mark->HideIcon();
    // The order matters: placing needs the loaded list, and the saved records need the collected
    // achievements.
    LoadQwests();
    PlaceStartingQwests();
    CollectAchievements();
    // The records are still the starting ones set by Init, so saving here overwrites the stored
    // progress before it is read back.
    if (AchievmentsReset)
        SaveAchievements();
    LoadAchievements();
    // Must follow the load, since isDone comes from the stored record. Finished achievements stay
    // in allAchievements but get no more events.
    for (const Ref<Achievement>& achievement : allAchievements)
        if (achievement && !achievement->achiveParams.isDone)
            activeAchievements.push_back(achievement);
}

void GameEventManager::SubscribeToHud()
{
    UIGame* hud = UIGame::Instance();
    if (!hud)
    {
        Log::Error("GameEventManager on '", GetName(),
                   "': no HUD hub (UIGame) in the scene, so the achievements are not saved on leaving to the "
                   "menu or opening the pause panel");
        return;
    }
    // Bound to this component: the HUD forgets the hub when the hub is destroyed.
    hud->OnExitInMenu.Add(*this, &GameEventManager::SaveAchievements);
    hud->OnPausePanelOpen.Add(*this, &GameEventManager::SaveAchievements);
}

void GameEventManager::LoadQwests()
{
    const std::string& asset =
        LocalizationManager::IsStoredLanguageChinese() ? SerializedQwests_zh : SerializedQwests;
    // The quest lists hold plain pointers to the loaded quests, so graph has to be kept as long as
    // they are used.
    graph = QwestDocument::Load(asset);
    allQwests = graph.List;
}

void GameEventManager::PlaceStartingQwests()
{
    QwestProfile::StatusRecord completed = QwestProfile::QwestStatus();
    for (Qwest* qwest : allQwests)
    {
        if (completed.Contains(qwest->Name))
            continue;
        // A quest is open when it has no parent or its parent is completed. In a chain A, B, C
        // with only A completed, A is skipped, B is placed and C waits until B is resolved.
        // Repeatable quests are never recorded as completed, so they come back at each start.
        if (!qwest->ParentQwest || completed.Contains(qwest->ParentQwest->Name))
            PlaceQuestOnMap(*qwest);
    }
}

void GameEventManager::CollectAchievements()
{
    allAchievements.clear();
    activeAchievements.clear();
    for (Achievement* achievement : GetGameObject().GetComponentsInChildren<Achievement>())
    {
        // A disabled achievement is in neither list, so it is not saved, loaded or told of events.
        if (!achievement->IsEnabled())
            continue;
        // Comes before the load, which uses the current record as its default.
        achievement->Init();
        allAchievements.emplace_back(achievement);
    }
}

void GameEventManager::OnDestroy()
{
    SingleInstance<GameEventManager>::Unregister(*this);
}

void GameEventManager::OnUpdate()
{
    UpdateMapMark();
    Updater::Update();
}

void GameEventManager::UpdateMapMark()
{
    MarkForMiniMap* mark = MMMark.Get();
    if (!mark)
        return;
    // The mark's object is kept active and enabled, and only its icon is shown or hidden below.
    if (!mark->GetGameObject().IsActiveSelf() || !mark->IsEnabled())
    {
        mark->GetGameObject().SetActive(true);
        mark->SetEnabled(true);
    }
    GPSManager* gps = FindInstance<GPSManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    GameObject* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    if (target)
    {
        // Copied on each update, so the mark and the GPS point follow a target that moves.
        Vector3 position = target->GetTransform().GetPosition();
        mark->GetTransform().SetPosition(position);
        mark->ShowIcon();
        if (gps)
            gps->SetQwestPointPosition(position);
        return;
    }
    // Reached when no quest is marked or its current task has no place to point at.
    mark->HideIcon();
    if (gps)
        gps->DeleteQwestPoint();
}

void GameEventManager::OnApplicationPause(bool paused)
{
    // A paused app may be ended by a phone's system without a quit event, so progress is stored as
    // soon as the pause begins.
    if (paused)
        SaveAchievements();
}

void GameEventManager::OnApplicationQuit()
{
    SaveAchievements();
}

bool GameEventManager::IsPlaceable(const Qwest& qwest) const
{
    return Contains(allQwests, &qwest);
}

void GameEventManager::PlaceQuestOnMap(Qwest& quest)
{
    if (!IsPlaceable(quest)) // dropped from the list, so it cannot be played
        return;
    availableQwests.push_back(&quest);
    GenerateQwestStartPoint(quest);
}

void GameEventManager::GenerateQwestStartPoint(Qwest& qwest)
{
    if (GameObject* prefab = QwestStartPrefab.Get())
    {
        PoolManager& pools = PoolManager::Instance();
        if (QwestStart* point = pools.GetFromPool<QwestStart>(*prefab))
        {
            // Clears the quest as the point goes back to the pool, so that a point taken out again
            // does not still name the quest it served before.
            pools.AddBeforeReturnEvent(point, PoolEventProcessor::Key::Named("QwestStart"),
                                       [](GameObject& returned) {
                                           if (QwestStart* start = returned.GetComponent<QwestStart>())
                                               start->Qwest = nullptr;
                                       });
            point->Qwest = &qwest;
            Transform& transform = point->GetTransform();
            transform.SetParent(&GetTransform());
            transform.SetPosition(qwest.StartPosition);
            // The extra radius is added to the normal size: 0 gives a scale of 1, and 4 gives 5.
            float scale = qwest.AdditionalStartPointRadius + 1.0f;
            transform.SetLocalScale(Vector3(scale, scale, scale));
        }
    }
    else
        Log::Error("GameEventManager on '", GetName(), "': no QwestStartPrefab, so quest '", qwest.Name,
                   "' has no start point");
    // Outside the prefab check, so a quest with no start point still gets its map mark.
    ToggleQwestMark(qwest, true);
}

void GameEventManager::ToggleQwestMark(Qwest& qwest, bool toggle)
{
    if (qwest.MMMarkId == -1)
        return;
    // The mark is looked up once and then kept in the quest; later calls skip the search and the
    // error message.
    if (!qwest.MarkForMiniMap)
    {
        GameObject* marks = MapMarksListTransform.Get();
        std::size_t index = static_cast<std::size_t>(qwest.MMMarkId);
        MarkForMiniMap* mark = nullptr;
        // A negative id has become a huge index in the cast above, and the sign test turns it
        // away. The id counts the children of the mark list, so reordering them in the scene
        // changes which mark a quest gets.
        if (marks && qwest.MMMarkId >= 0 && index < marks->GetTransform().GetChildCount())
            mark = marks->GetTransform().GetChild(index).GetGameObject().GetComponent<MarkForMiniMap>();
        if (!mark)
        {
            // Taken as -1 from now on: the quest plays on without a map mark.
            Log::Error("GameEventManager on '", GetName(), "': quest '", qwest.Name, "' has MMMarkId ",
                       qwest.MMMarkId, " but the mark list has no such mark; it is shown without one");
            qwest.MMMarkId = -1;
            return;
        }
        qwest.MarkForMiniMap = mark;
    }
    MarkForMiniMap& mark = *qwest.MarkForMiniMap.Get();
    if (toggle)
    {
        mark.GetTransform().SetPosition(qwest.StartPosition);
        mark.GetGameObject().SetActive(true);
        mark.ShowIcon();
    }
    else
    {
        mark.HideIcon();
        mark.GetGameObject().SetActive(false);
    }
}

// Returns false when the quest may not start: a timed quest or a massacre task is running, or the
// quest is not waiting on the map. True means it was started, even if it was resolved at once.
bool GameEventManager::StartQwest(Qwest& qwest)
{
    if (TimeQwestActive() || MassacreTaskActive)
    {
        float now = Time::CurrentTime();
        // The time is stored only when the sound plays, so repeated tries during the pause do not
        // lengthen it.
        if (now - lastFailAlarmTime > failAlarmCD)
        {
            if (PointSoundManager* sounds = PointSoundManager::Instance())
                sounds->PlaySoundAtPoint(HeroPosition(), TypeOfSound::Fail);
            lastFailAlarmTime = now;
        }
        return false;
    }
    if (!Contains(availableQwests, &qwest))
        return false;
    // Must come before Init: QwestResolved ignores a quest that is not active, so one that passes
    // inside Init would otherwise never be resolved.
    activeQwests.push_back(&qwest);
    // Taken off the map before the quest starts: a first task that passes at once resolves it inside
    // Init, and a repeatable quest is then placed again, which must stand.
    RemoveFirst(availableQwests, &qwest);
    ToggleQwestMark(qwest, false);
    qwest.Init();
    // No longer active means Init already resolved it, so it must not become the marked or the
    // timed quest.
    if (!IsActive(qwest))
        return true;
    MarkedQwest = &qwest;
    RefreshQwestArrow();
    if (qwest.IsTimeQwest())
    {
        CurrentTimeQwest = &qwest;
        if (BackgroundMusic* music = BackgroundMusic::Instance())
            music->PlayTimeQuestClip();
    }
    return true;
}

void GameEventManager::QwestResolved(Qwest& qwest)
{
    // A second report for the same quest stops here, so nothing is recorded or placed twice.
    if (!IsActive(qwest))
        return;
    if (CurrentTimeQwest == &qwest)
    {
        CurrentTimeQwest = nullptr;
        if (BackgroundMusic* music = BackgroundMusic::Instance())
            music->StopTimeQuestClip();
    }
    nextQuests.clear();
    // Taken out before a new quest is marked, or MarkFirstActive could choose this one again.
    RemoveFirst(activeQwests, &qwest);
    // A repeatable quest places itself again and is not recorded; its followers in QwestTree are
    // not placed from here.
    if (qwest.RepeatableQuest)
        nextQuests.push_back(&qwest);
    else
    {
        QwestProfile::StatusRecord completed = QwestProfile::QwestStatus();
        // Names are the keys of the record, so two quests with the same name would count as one.
        // The profile is written only when the name is new.
        if (!completed.Contains(qwest.Name))
        {
            completed.Set(qwest.Name, true);
            QwestProfile::SetQwestStatus(completed);
        }
        for (Qwest* next : qwest.QwestTree)
            if (next)
                nextQuests.push_back(next);
    }
    // A copy: placing a quest never resolves one, but the scratch list is the hub's.
    std::vector<Qwest*> placing = nextQuests;
    for (Qwest* next : placing)
        PlaceQuestOnMap(*next);
    if (MarkedQwest == &qwest)
        MarkFirstActive();
}

void GameEventManager::QwestFailed(Qwest& qwest)
{
    if (!IsActive(qwest))
        return;
    // Told while the quest is still in the active list, before anything is undone.
    if (BaseTask* task = qwest.GetCurrentTask())
        task->Failed();
    RemoveFirst(activeQwests, &qwest);
    if (MarkedQwest == &qwest)
        MarkFirstActive();
    // Back on the map, the quest can be started again, unlike a resolved one, which opens its
    // followers.
    PlaceQuestOnMap(qwest);
    InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestFailed, qwest.QwestTitle);
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(Vector3::Zero, std::string("QwestFailed"));
    if (CurrentTimeQwest == &qwest)
    {
        CurrentTimeQwest = nullptr;
        if (BackgroundMusic* music = BackgroundMusic::Instance())
            music->StopTimeQuestClip();
        // By now the quest is neither active nor the timed one, so if the timer reported the
        // failure back here, the call would return at the first check.
        QwestTimerManager::Instance().QwestCanceled(qwest);
    }
}

void GameEventManager::MarkFirstActive()
{
    // Quests are added at the end and removed in place, so the front is the one started earliest
    // among those still active.
    MarkedQwest = activeQwests.empty() ? nullptr : activeQwests.front();
    RefreshQwestArrow();
}

void GameEventManager::RefreshQwestArrow()
{
    if (!UIMarkManager::InstanceExist())
        return;
    UIMarkManager& marks = *UIMarkManager::Instance();
    GameObject* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    // The arrow also needs the player's setting in the profile. The map mark and the GPS point do
    // not ask for it, so they stay when the arrow is switched off.
    if (target && QwestProfile::QwestArrow())
    {
        marks.m_StaticMark.SetTarget(&target->GetTransform());
        marks.ActivateStaticMark(true);
        return;
    }
    marks.ActivateStaticMark(false);
}

void GameEventManager::SaveAchievements()
{
    // Goes through all collected achievements, not just the active ones, so one that was finished
    // during play has its record stored too.
    for (const Ref<Achievement>& achievement : allAchievements)
        if (achievement)
            achievement->SaveAchiev();
    CollectionPickUpsManager::Instance().SaveCollections();
}

void GameEventManager::LoadAchievements()
{
    for (const Ref<Achievement>& achievement : allAchievements)
        if (achievement)
            achievement->LoadAchiev();
}

bool GameEventManager::IsActive(const Qwest& qwest) const
{
    return Contains(activeQwests, &qwest);
}

void GameEventManager::RemoveActiveAchievement(Achievement& achievement)
{
    // Stops its events only: it stays in allAchievements and is still saved.
    std::erase_if(activeAchievements,
                  [&](const Ref<Achievement>& held) { return held.Get() == &achievement; });
}

void GameEventManager::GameEvent::ByPass(const std::function<void(BaseTask&)>& action)
{
    GameEventManager& hub = Instance();
    // A copy, because an action may resolve, fail or start quests and so change activeQwests
    // during the loop.
    std::vector<Qwest*> quests = hub.activeQwests;
    // While a timed quest runs, the others hear nothing. With the timed quest B ahead of A in the
    // list, an event that resolves B still reaches A, since the test then finds no timed quest;
    // with A ahead of B, A has already been passed over.
    for (Qwest* qwest : quests)
        if (!hub.CurrentTimeQwest || hub.CurrentTimeQwest == qwest) // tested anew for each quest
            if (BaseTask* task = qwest->GetCurrentTask())
                action(*task);
}

void GameEventManager::GameEvent::ByByPass(const std::function<void(Achievement&)>& action)
{
    // A copy, so an achievement may take itself off the active list while it handles the event.
    std::vector<Ref<Achievement>> achievements = Instance().activeAchievements;
    for (const Ref<Achievement>& held : achievements)
        if (Achievement* achievement = held.Get())
            action(*achievement);
}

void GameEventManager::GameEvent::PlayerDeadEvent(SuicideAchievment::DethType type)
{
    // Tasks never tell deaths apart; achievements count their causes.
    ByPass([](BaseTask& task) { task.PlayerDeadEvent(SuicideAchievment::DethType::None); });
    ByByPass([type](Achievement& achievement) { achievement.PlayerDeadEvent(type); });
}

void GameEventManager::GameEvent::NpcKilledEvent(const Vector3& position, Faction npcFaction,
                                                 HitEntity* victim, HitEntity* killer)
{
    // Tasks hear an event before achievements do, so a quest may already have moved on when the
    // achievements are told. The other events that go to both keep this order.
    ByPass([&](BaseTask& task) { task.NpcKilledEvent(position, npcFaction, victim, killer); });
    ByByPass(
        [&](Achievement& achievement) { achievement.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType,
                                                       BaseTask* relatedTask)
{
    ByPass([&](BaseTask& task) { task.PickedQwestItemEvent(position, pickupType, relatedTask); });
    ByByPass([&](Achievement& achievement) {
        achievement.PickedQwestItemEvent(position, pickupType, relatedTask);
    });
}

void GameEventManager::GameEvent::PointReachedEvent(const Vector3& position, BaseTask* reached)
{
    ByPass([&](BaseTask& task) { task.PointReachedEvent(position, reached); });
    ByByPass([&](Achievement& achievement) { achievement.PointReachedEvent(position, reached); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(const Vector3& position, BaseTask* reached,
                                                             DrivableVehicle* vehicle)
{
    ByPass([&](BaseTask& task) { task.PointReachedByVehicleEvent(position, reached, vehicle); });
    ByByPass([&](Achievement& achievement) {
        achievement.PointReachedByVehicleEvent(position, reached, vehicle);
    });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle& vehicle)
{
    ByPass([&](BaseTask& task) { task.GetIntoVehicleEvent(vehicle); });
    ByByPass([&](Achievement& achievement) { achievement.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle& vehicle)
{
    ByPass([&](BaseTask& task) { task.GetOutVehicleEvent(vehicle); });
    ByByPass([&](Achievement& achievement) { achievement.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName)
{
    // Goes to achievements only, so a running timed quest does not hold it back.
    ByByPass([&](Achievement& achievement) { achievement.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level)
{
    ByByPass([&](Achievement& achievement) { achievement.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent()
{
    ByByPass([](Achievement& achievement) { achievement.GetShopEvent(); });
}

void GameEventManager::GameEvent::BuyItemEvent(GameItem* item)
{
    // Goes to tasks only, so purchases made outside the timed quest do not count for other quests
    // while it runs.
    ByPass([&](BaseTask& task) { task.BuyItemEvent(item); });
}

void GameEventManager::GameEvent::EquipItemEvent(int itemID)
{
    ByPass([&](BaseTask& task) { task.EquipItemEvent(itemID); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle& vehicle)
{
    ByByPass([&](Achievement& achievement) { achievement.VehicleDrawingEvent(vehicle); });
}

void GameEventManager::GameEvent::PlayerLeaveZoneEvent(const Vector3& position, BaseTask* task)
{
    // The task passed in is the one the zone belongs to, while current is the one being told; each
    // task can compare the two to see whether the event is its own.
    ByPass([&](BaseTask& current) { current.PlayerLeaveZoneEvent(position, task); });
}
