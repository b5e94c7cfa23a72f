/*
 * Carries the hero from his death back to play as a chain of coroutines. OnPlayerDie lets one
 * death through at a time, numbers it and starts either DeathSequence or OfferSequence; the
 * offer's answer comes back through OnContinueReward or OnBackMainMenu. The fade and typing
 * routines share overlay, shown and currentFlow, and their loops stop once a later death has
 * raised currentFlow. That can happen because deadEventTriggered is lowered before the fade-out,
 * not at the very end. A flow that has lost the screen still waits out its delay and raises its
 * death event.
 */
#include "game/character/PlayerDieManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/controls/Controls.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/core/Constants.h"
#include "game/core/PoolManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/RewardController.h"

#include <algorithm>
#include <cmath>

static const bool playerDieManagerType = ComponentTypes::Register<PlayerDieManager>("PlayerDieManager");

namespace
{
constexpr int MarkedPorts = 3;             // the city's "Port1".."Port3"
constexpr float DefaultFadeSpeed = 0.1f;   // what a broken FadeSpeed falls back to
constexpr float DefaultTypingDelay = 0.2f; // and a broken TextTypingDelay
constexpr float DefaultWaitingTime = 1.0f; // and a broken WaitingTime
constexpr float OfferDelay = 0.5f;         // real seconds from the death to the continue offer
constexpr float ContinueEventDelay =
    1.0f;                              // real seconds from the clear screen to the death event, continuing
constexpr float MenuDelay = 1.0f;      // real seconds the black screen holds before the menu loads
constexpr int ContinueRewardState = 7; // the host's UI state of the continue offer
constexpr int CharacterControlsSubPanel = 0; // the on-foot controls

// Letters are UTF-8 code points: a Chinese message must never show half a character.
bool IsContinuationByte(char byte)
{
    // Continuation bytes have the form 10xxxxxx: 0xBD & 0xC0 gives 0x80, while the lead byte 0xE4
    // gives 0xC0.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Steps over one whole code point: from 0 in a text of three-byte characters, end runs 1, 2, 3 and
// stops at the next lead byte.
std::size_t NextLetterEnd(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && IsContinuationByte(text[end]))
        ++end;
    return std::min(end, text.size());
}

// Needs end > 0, or end - 1 wraps around; EraseMessage's loop condition sees to that. From 6 in a
// three-byte text it walks 5, 4, 3.
std::size_t LastLetterStart(const std::string& text, std::size_t end)
{
    std::size_t start = end - 1;
    while (start > 0 && IsContinuationByte(text[start]))
        --start;
    return start;
}
} // namespace

PlayerDieManager* PlayerDieManager::Instance()
{
    return FindInstance<PlayerDieManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

// Visits the settings only. Flow state such as currentFlow, overlay and deadEventTriggered stays
// out.
void PlayerDieManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Links", Links);
    visitor.Field("BlackScreenLevel", BlackScreenLevel);
    visitor.Field("FadeSpeed", FadeSpeed);
    visitor.Field("DeadMessage", DeadMessage);
    visitor.Field("TextTypingDelay", TextTypingDelay);
    visitor.Field("WaitingTime", WaitingTime);
    visitor.Field("LostWeaponAfterDead", LostWeaponAfterDead);
    visitor.Field("HospitalRessurectPoint", HospitalRessurectPoint);
    visitor.Field("PoliceRessurectPoint", PoliceRessurectPoint);
    visitor.Field("Ports", Ports);
    visitor.Field("RagdolChangers", RagdolChangers);
}

void PlayerDieManager::OnStart()
{
    // Everyone who dies that way takes one, the hero and the passers-by alike: a blast in a crowd
    // must not stall the frame making copies.
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!pools)
        return;
    for (const RagdolChanger& changer : RagdolChangers)
        if (GameObject* ragdoll = changer.ChangedRagdoll.Get())
            pools->InitPoolingPrefab(*ragdoll, RagdollCopies);
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType type) const
{
    // The first entry of a kind decides, even when its ragdoll is unset: the scan does not go on
    // to a later entry.
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == type)
            return changer.ChangedRagdoll.Get();
    return nullptr;
}

void PlayerDieManager::OnPlayerDie()
{
    if (deadEventTriggered)
        return;
    // Raised before the event below, so a listener that calls back into OnPlayerDie stops at the
    // guard above.
    deadEventTriggered = true;
    // The last death's fade-out may still be under way; FadeIn has to count from a clear overlay
    // and TypeMessage from an empty text.
    ResetPanel();
    PlayerDiedEvent.Raise(Time::CurrentTime());
    PlayerInteractionsManager::Instance().SwitchInOutVehicleButtons(false, false, false);
    if (FactionsManager::Exists())
    {
        FactionsManager& factions = FactionsManager::Instance();
        factions.ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    // Has to come before any routine starts: with a FadeSpeed of 0 the loop in FadeIn would not
    // end.
    CheckSettings();
    // From here on OwnsScreen is false for an older flow still fading out.
    const int flow = ++currentFlow;
    // Told of when the flow ends, but read now: by then he may stand again and have taken other hits.
    const ::Player* player = PlayerInteractionsManager::Instance().Player();
    const SuicideAchievment::DethType kind = player     ? DeathKind(*player)
                                             : dieInCar ? SuicideAchievment::DethType::CarAccident
                                                        : SuicideAchievment::DethType::None;
    if (RewardController::Exists() && RewardController::Instance().isReward)
    {
        // Kept in a field because DeathSequence starts only later, from OnContinueReward, which
        // has no such argument.
        offeredKind = kind;
        StartRoutine(OfferSequence());
    }
    else
        StartRoutine(DeathSequence(false, flow, kind));
}

void PlayerDieManager::OnContinueReward()
{
    // isDead stays up after an answer, until the continued sequence has nearly ended, so
    // offerAnswered is what refuses a second one.
    if (!isDead || offerAnswered)
    {
        Log::Warning("PlayerDieManager on '", GetName(), "': no continue offer waits for an answer");
        return;
    }
    offerAnswered = true;
    // The offered death's own number: deadEventTriggered is still set while the offer waits, so no
    // other death has raised currentFlow since.
    StartRoutine(DeathSequence(true, currentFlow, offeredKind));
}

void PlayerDieManager::OnBackMainMenu()
{
    if (!isDead || offerAnswered)
    {
        Log::Warning("PlayerDieManager on '", GetName(), "': no continue offer waits for an answer");
        return;
    }
    offerAnswered = true;
    // This way lowers neither isDead nor deadEventTriggered, so further deaths and answers are
    // refused until the menu loads.
    StartRoutine(BackToMenuSequence());
}

Routine PlayerDieManager::OfferSequence()
{
    Log::Info("游戏结束");
    // Both flags are set ahead of the first wait, and so already hold when StartRoutine returns.
    // An answer given to an earlier offer must not block this one.
    isDead = true;
    offerAnswered = false;
    co_await Wait::Realtime(OfferDelay);
    RewardController::Instance().ChangeThePanelState(ContinueRewardState, "ContinueReward");
}

Routine PlayerDieManager::DeathSequence(bool continueSequence, int flow, SuicideAchievment::DethType kind)
{
    OpenDeadPanel();
    co_await FadeIn(flow);
    // The sweep goes by the place where he fell, so it has to precede RessurectPlayer, which moves
    // him. He is looked up again because the fade took many frames.
    if (::Player* player = PlayerInteractionsManager::Instance().Player())
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(player->GetTransform().GetPosition(),
                                                                    ClearAroundRadius);
    co_await TypeMessage(flow);
    TakeFee();
    // He is moved while the overlay is still up, so the jump to the respawn point happens behind
    // it.
    RessurectPlayer();
    co_await Wait::Realtime(WaitingTime);
    co_await EraseMessage(flow);
    // From here OnPlayerDie accepts a new death, which can take the screen while this routine is
    // suspended in the fade-out.
    deadEventTriggered = false;
    co_await FadeOut(flow);
    // A death that came after the erase owns the screen now; this one leaves it to him.
    if (OwnsScreen(flow))
    {
        if (continueSequence)
            if (Animator* panel = Links.DeadPanel.Get())
                panel->GetGameObject().SetActive(false);
        if (MenuPanelManager* menu = Links.MenuManager.Get())
            menu->OpenPanel(remembered.Get());
        if (FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
            Controls::SetControlsSubPanel(ControlsType::Character, CharacterControlsSubPanel);
    }
    // Outside the ownership check: a flow that lost the screen still owes the quests its death.
    co_await Wait::Realtime(continueSequence ? ContinueEventDelay : DeadEventDelay);
    if (continueSequence)
        isDead = false;
    RaiseDeathEvent(kind);
}

Routine PlayerDieManager::BackToMenuSequence()
{
    OpenDeadPanel();
    co_await FadeIn(currentFlow);
    co_await Wait::Realtime(MenuDelay);
    SceneManager::Get().LoadScene(Constants::SceneName(Constants::Scenes::Menu));
}

Routine PlayerDieManager::FadeIn(int flow)
{
    // The level is tested before each step, so the last one may pass it: steps of 0.1 towards 0.85
    // stop at 0.9. The first step comes before any wait and shows in the frame of the death; a
    // level of 0 takes no step at all.
    while (OwnsScreen(flow) && overlay < BlackScreenLevel)
    {
        SetOverlay(overlay + FadeSpeed);
        co_await Wait::Frame();
    }
}

Routine PlayerDieManager::FadeOut(int flow)
{
    // With a FadeSpeed of 0.125 the overlay goes 1, 0.75, 0.5, 0.25, 0: four frames against eight
    // on the way in.
    while (OwnsScreen(flow) && overlay > 0.0f)
    {
        SetOverlay(overlay - 2.0f * FadeSpeed);
        co_await Wait::Frame();
    }
    if (OwnsScreen(flow))
        SetOverlay(0.0f); // the last step may overshoot: always end transparent
}

Routine PlayerDieManager::TypeMessage(int flow)
{
    // The wait comes before the letter, so eleven letters at 0.2 s take about 2.2 s. An empty
    // message ends at once.
    while (OwnsScreen(flow) && shown < DeadMessage.size())
    {
        co_await Wait::Realtime(TextTypingDelay);
        SetMessage(NextLetterEnd(DeadMessage, shown));
    }
}

Routine PlayerDieManager::EraseMessage(int flow)
{
    while (OwnsScreen(flow) && shown > 0)
    {
        co_await Wait::Realtime(TextTypingDelay * 0.5f);
        SetMessage(LastLetterStart(DeadMessage, shown));
    }
}

// Mends bad numbers in the fields themselves, so each is reported at the first death only. A
// missing link has no substitute and is reported at every death.
void PlayerDieManager::CheckSettings()
{
    const std::string where = "PlayerDieManager on '" + GetName() + "': ";
    // Infinity is greater than zero and needs the second test: FadeOut would subtract infinity
    // from infinity.
    if (!(FadeSpeed > 0.0f) || !std::isfinite(FadeSpeed)) // written this way round so that NaN fails too
    {
        Log::Error(where, "FadeSpeed ", FadeSpeed, " never fades, using ", DefaultFadeSpeed);
        FadeSpeed = DefaultFadeSpeed;
    }
    if (!(BlackScreenLevel >= 0.0f && BlackScreenLevel <= 1.0f))
    {
        // std::clamp would hand NaN back, since no comparison with it holds, hence the separate
        // case. 2.0 becomes 1.0.
        const float level = std::isnan(BlackScreenLevel) ? 1.0f : std::clamp(BlackScreenLevel, 0.0f, 1.0f);
        Log::Error(where, "BlackScreenLevel ", BlackScreenLevel, " is no opacity, using ", level);
        BlackScreenLevel = level;
    }
    // Only NaN and infinity are replaced; zero is a valid delay.
    if (!std::isfinite(TextTypingDelay))
    {
        Log::Error(where, "TextTypingDelay ", TextTypingDelay, " is no time, using ", DefaultTypingDelay);
        TextTypingDelay = DefaultTypingDelay;
    }
    if (!std::isfinite(WaitingTime))
    {
        Log::Error(where, "WaitingTime ", WaitingTime, " is no time, using ", DefaultWaitingTime);
        WaitingTime = DefaultWaitingTime;
    }
    if (!Links.MenuManager.Get() || !Links.DeadPanel.Get())
        Log::Error(where, "no dead panel or no panel manager to show it; the death goes on unseen");
    if (!Links.BlackScreen.Get())
        Log::Error(where, "no BlackScreen; the fades keep their time unseen");
    if (!Links.DeadMessageText.Get())
        Log::Error(where, "no DeadMessageText; the message keeps its time unseen");
}

void PlayerDieManager::OpenDeadPanel()
{
    MenuPanelManager* menu = Links.MenuManager.Get();
    Animator* panel = Links.DeadPanel.Get();
    // Without both there is nothing to switch, and the flow goes on: the routines count on overlay
    // and shown, not on the panel.
    if (!menu || !panel)
        return;
    // A death during the last one's fade-out finds the dead panel still open: the panel to go back
    // to is still the one that death replaced.
    if (Animator* current = menu->GetCurrentPanel(); current != panel)
        remembered = current;
    menu->OpenPanel(panel);
}

void PlayerDieManager::ResetPanel()
{
    SetOverlay(0.0f);
    SetMessage(0);
}

// The raw value is kept and only the image gets a clamped one. FadeOut may step from 0.1 to -0.1,
// which ends its loop and is drawn as 0.
void PlayerDieManager::SetOverlay(float alpha)
{
    overlay = alpha;
    if (UIImage* image = Links.BlackScreen.Get())
        image->SetColor(Color(0.0f, 0.0f, 0.0f, std::clamp(alpha, 0.0f, 1.0f)));
}

// The count must fall on a letter boundary, which NextLetterEnd, LastLetterStart and 0 all give;
// any other would cut a character.
void PlayerDieManager::SetMessage(std::size_t bytes)
{
    shown = bytes;
    if (Text* text = Links.DeadMessageText.Get())
        text->SetText(DeadMessage.substr(0, bytes));
}

void PlayerDieManager::TakeFee()
{
    if (!PlayerInfoManager::Exists())
        return;
    // The fee is twice the threshold, so whoever pays has less than it: 999 - 2000 asks SetMoney
    // for -1001, and the range there does the rest.
    if (PlayerInfoManager::Money() < DeadCostThreshold)
        OfferHelp(false);
}

void PlayerDieManager::OfferHelp(bool answer)
{
    if (answer)
        return;
    // Money keeps its own range: a poor hero ends at its lower bound, not below.
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - DeadCost);
    if (InGameLogManager::Exists())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::Money, "-" + std::to_string(DeadCost));
}

SuicideAchievment::DethType PlayerDieManager::DeathKind(const ::Player& player) const
{
    using Kind = SuicideAchievment::DethType;
    // The seat outranks the damage: a hero who drowns in a car counts as a car accident.
    if (dieInCar)
        return Kind::CarAccident;
    switch (player.LastDamageType)
    {
    case DamageType::Water:
        return Kind::Drowing;
    case DamageType::Explosion:
        return Kind::Explosion;
    case DamageType::Collision:
        return Kind::Falling;
    case DamageType::Bullet:
        return Kind::Shooting;
    default:
        return Kind::None;
    }
}

void PlayerDieManager::RaiseDeathEvent(SuicideAchievment::DethType kind)
{
    // DeathKind read the flag when he died, so lowering it here leaves this flow's kind alone and
    // keeps it off the next death.
    dieInCar = false;
    if (GameEventManager::Exists())
        GameEventManager::Instance().Event.PlayerDeadEvent(kind);
}

void PlayerDieManager::RessurectPlayer()
{
    ::Player* player = PlayerInteractionsManager::Instance().Player();
    if (!player)
    {
        Log::Error("PlayerDieManager on '", GetName(), "': no player to resurrect");
        return;
    }
    player->Resurrect();
    // RespawnFor reads his last damage, last attacker and position, so Resurrect must leave them
    // be and the move must wait until after it.
    const Respawn respawn = RespawnFor(*player);
    if (respawn.losesWeapon)
        player->LostCurrentWeapon();
    if (GameObject* point = respawn.point)
    {
        const Transform& at = point->GetTransform();
        // The jump to the point is no pass through the walls between.
        if (DontGoThroughThings* guard = player->GetComponent<DontGoThroughThings>())
            guard->SetPrevPostion(at.GetPosition());
        Transform& body = player->GetTransform();
        body.SetPositionAndRotation(at.GetPosition(), at.GetRotation());
        if (Rigidbody* rigidbody = player->GetComponent<Rigidbody>())
        {
            // The physics body has a pose of its own; setting it along with the transform keeps
            // the two from disagreeing after the jump.
            rigidbody->SetPosition(at.GetPosition());
            rigidbody->SetRotation(at.GetRotation());
        }
    }
    PlayerResurrectEvent.Raise(Time::CurrentTime());
}

// Water is tested first, so a drowned hero goes to a port even if the police hit him last. With no
// port he goes on to the hospital, not to the police point.
PlayerDieManager::Respawn PlayerDieManager::RespawnFor(const ::Player& player)
{
    FindMarkers();
    const std::string where = "PlayerDieManager on '" + GetName() + "': ";
    // A weak handle: a killer back in his pool is still the police, a destroyed one is nobody.
    const HitEntity* killer = player.LastHitOwner.Get();
    if (player.LastDamageType == DamageType::Water)
    {
        if (GameObject* port = NearestPort(player.GetTransform().GetPosition()))
            return {port, LostWeaponAfterDead};
        Log::Error(where, "no port to bring the drowned to; the hospital instead");
    }
    else if (killer && killer->Faction == Faction::Police)
    {
        if (GameObject* police = PoliceRessurectPoint.Get())
            return {police, LostWeaponAfterDead};
        Log::Error(where, "no police respawn point; the hospital instead");
    }
    GameObject* hospital = HospitalRessurectPoint.Get();
    if (!hospital)
        Log::Error(where, "no hospital respawn point; he stands up where he fell");
    // The fallback costs no weapon, whatever LostWeaponAfterDead says.
    return {hospital, false};
}

GameObject* PlayerDieManager::NearestPort(const Vector3& position)
{
    GameObject* nearest = nullptr;
    // Not compared until the first live port has replaced it, so its starting value has no effect.
    float nearestDistance = 0.0f;
    for (const Ref<GameObject>& port : Ports)
    {
        GameObject* candidate = port.Get();
        if (!candidate)
            continue;
        const float distance = Vector3::Distance(position, candidate->GetTransform().GetPosition());
        if (!nearest || distance < nearestDistance) // a later port wins only when strictly nearer
        {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void PlayerDieManager::FindMarkers()
{
    Runtime& runtime = Runtime::Current();
    // Get is null for a point that was destroyed as well as for one not set, so either is looked
    // up again by name.
    if (!HospitalRessurectPoint.Get())
        HospitalRessurectPoint = runtime.Find("HospitalRessurectPoint");
    if (!PoliceRessurectPoint.Get())
        PoliceRessurectPoint = runtime.Find("PoliceRessurectPoint");
    bool anyPort = false;
    // One live port is enough to keep the list as it was set; the markers do not top it up.
    for (const Ref<GameObject>& port : Ports)
        anyPort = anyPort || port.Get();
    if (anyPort)
        return;
    // Only dead handles are left by now. A marker the city lacks is skipped, so the list may end
    // up shorter than MarkedPorts.
    Ports.clear();
    for (int i = 1; i <= MarkedPorts; ++i)
        if (GameObject* port = runtime.Find("Port" + std::to_string(i)))
            Ports.emplace_back(port);
}
