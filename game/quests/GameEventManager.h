#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/quests/IEvent.h"
#include "game/quests/QwestGraph.h"

#include <functional>
#include <string>
#include <vector>

class Achievement;
class MarkForMiniMap;
class Qwest;

// The quest and game-event hub of the game scene. It reads the quest list, places every quest
// that may be played as a start point with its mini-map mark, starts a quest when the hero walks
// into its point, records completed quests, puts failed and repeatable ones back and unlocks
// follow-ups, and keeps one quest marked for the arrow, the map mark and the GPS line. Its Event
// hands the fourteen game events at once to the current tasks of the active quests, to the active
// achievements, or to both; it also owns the achievements' loading and saving.
class GameEventManager : public Component
{
public:
    // Hands each event to the quests first, then to the achievements, over copies of their lists,
    // so either may finish, fail or start quests and achievements during the call.
    class GameEvent final : public IEvent
    {
    public:
        void PlayerDeadEvent(SuicideAchievment::DethType type) override;
        void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim,
                            HitEntity* killer) override;
        void PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType,
                                  BaseTask* relatedTask) override;
        void PointReachedEvent(const Vector3& position, BaseTask* task) override;
        void PointReachedByVehicleEvent(const Vector3& position, BaseTask* task,
                                        DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle& vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle& vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void BuyItemEvent(GameItem* item) override;
        void EquipItemEvent(int itemID) override;
        void VehicleDrawingEvent(DrivableVehicle& vehicle) override;
        void PlayerLeaveZoneEvent(const Vector3& position, BaseTask* task) override;

    private:
        // To the current task of each active quest, only the time quest's while one runs.
        static void ByPass(const std::function<void(BaseTask&)>& action);
        static void ByByPass(const std::function<void(Achievement&)>& action);
    };

    static constexpr float failAlarmCD = 1.5f; // seconds of game time between refusal sounds

    // The registered hub; throws "GameEventManager is not initialized" when there is none.
    static GameEventManager& Instance();
    static bool Exists();

    void Reflect(FieldVisitor& visitor) override;
    // After the HUD hub (priority 0), whose events the hub subscribes to when it is created.
    int GetExecutionPriority() const override { return 1; }

    bool StartQwest(Qwest& qwest);
    // The quest's last task is done: it is recorded (a repeatable one placed again), its follow-ups
    // are placed and the mark passes on. A running time quest and its countdown are left alone
    // when another quest resolves.
    void QwestResolved(Qwest& qwest);
    void QwestFailed(Qwest& qwest);
    void RefreshQwestArrow();
    void ToggleQwestMark(Qwest& qwest, bool toggle);
    void PlaceQuestOnMap(Qwest& quest);
    void GenerateQwestStartPoint(Qwest& qwest);
    void SaveAchievements();
    void LoadAchievements();

    bool IsActive(const Qwest& qwest) const;
    bool QwestSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }
    const std::vector<Qwest*>& ActiveQwests() const { return activeQwests; }
    const std::vector<Qwest*>& AllQwests() const { return allQwests; }
    const std::vector<Qwest*>& AvailableQwests() const { return availableQwests; }
    const std::vector<Ref<Achievement>>& AllAchievements() const { return allAchievements; }
    const std::vector<Ref<Achievement>>& ActiveAchievements() const { return activeAchievements; }
    void RemoveActiveAchievement(Achievement& achievement);

    GameEvent Event;

    std::string SerializedQwests;          // the English quest list, below the assets folder
    std::string SerializedQwests_zh;       // the Chinese one, read when the stored "lang" is exactly "zh"
    Ref<::MarkForMiniMap> MMMark;          // follows the marked quest's target
    Ref<GameObject> MapMarksListTransform; // a quest's MMMarkId is a child index here
    Ref<GameObject> QwestStartPrefab;
    Ref<GameObject> QwestPointPrefab;
    Ref<GameObject> QwestVehiclePointPrefab;
    Ref<GameObject> QwestBossPointPrefab;
    bool AchievmentsReset = false; // the achievements' starting records replace the stored ones
    Ref<GameObject> achievmentUI;

    Qwest* MarkedQwest = nullptr;
    Qwest* CurrentTimeQwest = nullptr;
    bool MassacreTaskActive = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SubscribeToHud();
    void LoadQwests();
    void PlaceStartingQwests();
    void CollectAchievements();
    void MarkFirstActive();
    void UpdateMapMark();
    bool IsPlaceable(const Qwest& qwest) const;

    QwestGraph graph;
    std::vector<Qwest*> allQwests;
    std::vector<Qwest*> availableQwests;
    std::vector<Qwest*> activeQwests;
    std::vector<Qwest*> nextQuests;
    std::vector<Ref<Achievement>> allAchievements;
    std::vector<Ref<Achievement>> activeAchievements;
    float lastFailAlarmTime = 0.0f;
    bool alarmSounded = false;           // the first refusal always sounds
    std::vector<int> loggedMissingMarks; // MMMarkIds without their child, logged once each
};
