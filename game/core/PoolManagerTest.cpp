/*
 * Drives the pool manager from outside: tests take copies of a scene template, give them back,
 * advance a headless runner by hand, then compare counts, placement, log lines and the order of
 * component calls. The fixture builds a fresh manager, a switched-off crate and a callback owner
 * for each test. Recorders on the crate write into one global journal, which is cleared before the
 * action being measured so that setup calls do not show. Refill tests count physics steps of fixed
 * length, which makes the number of copies served at a given step exact.
 */
#include "game/core/PoolManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/IInitable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// What the pooled components heard, in order, across all copies.
std::vector<std::string> journal;

// Two pooled components that write down every call the pool and the loop make on them.
template <char Letter> class Recorder : public Component, public IInitable
{
public:
    // The literal becomes a std::string first, because adding a char to a bare literal would move
    // the pointer instead of appending the letter.
    void Init() override { journal.push_back(std::string("Init") + Letter); }
    void DeInit() override { journal.push_back(std::string("DeInit") + Letter); }

protected:
    void OnEnable() override { journal.push_back(std::string("Enable") + Letter); }
    void OnDisable() override { journal.push_back(std::string("Disable") + Letter); }
};
using RecorderA = Recorder<'A'>;
using RecorderB = Recorder<'B'>;
// The JSON template in EngineTemplatesArePooledIntoTheManagersScene finds the component by this
// name; RecorderB is added from code alone and needs no registration.
const bool recorderType = ComponentTypes::Register<RecorderA>("PoolRecorderA");

// Not pooled by itself: a marker that GetItemInUse looks for.
class Cargo : public Component
{
};

// An owner that hooks its member functions on copies it was lent.
class Owner : public Component
{
public:
    void First(GameObject&) { journal.push_back("First"); }
    void Second(GameObject&) { journal.push_back("Second"); }
};

class PoolManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        journal.clear();
        runner.SetFixedDeltaTime(0.3f); // two steps make one refill period, exactly: 0.6f == 2 * 0.3f
        crate.AddComponent<RecorderA>();
        crate.AddComponent<RecorderB>();
        crate.AddComponent<Cargo>();
        crate.SetActive(false); // a scene object standing in as a template: its own hooks never run
        // Drops what the recorders wrote while the crate was built and switched off, so each
        // journal starts with the test's own calls.
        journal.clear();
    }

    // The flag is static and outlives the fixture; left on by the debug listing test, it would
    // carry over into the tests after it.
    void TearDown() override { GameManager::ShowDebugs = false; }

    GameObject& Take() { return pools.GetFromPool(crate); }
    int Vacant() { return pools.GetVacantCount("Crate"); }

    // Declared first because the initialisers below build their objects in its scene; members are
    // initialised in this order and destroyed in reverse.
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& crate = runner.GetScene().CreateGameObject("Crate");
    Owner& owner = runner.GetScene().CreateGameObject("Owner").AddComponent<Owner>();
};

struct RefillCase
{
    const char* name;
    int takes;
    int physicsSteps; // after the takes; refills run at steps 1, 3, 5...
    // Copies out plus copies vacant: in each row below this equals takes + vacant.
    int total;
    int vacant;
    // A request stays counted while it is partly served: after two takes and three steps, two of
    // its three copies exist and it is still 1.
    std::size_t requests;
};

// The refill serves one copy per 0.6 s, three per request, and the first tick serves at once.
const RefillCase RefillCases[] = {
    {"FirstTakeMakesTwoLeavesOne", 1, 0, 2, 1, 0},  {"FirstTakeQueuesNothing", 1, 4, 2, 1, 0},
    {"SecondTakeQueuesThree", 2, 0, 2, 0, 1},       {"FirstRefillAtOnce", 2, 1, 3, 1, 1},
    {"NoSecondCopyWithinThePeriod", 2, 2, 3, 1, 1}, {"SecondCopyOnePeriodLater", 2, 3, 4, 2, 1},
    {"RequestDoneAfterThree", 2, 5, 5, 3, 0},       {"NothingMoreAfterwards", 2, 9, 5, 3, 0},
    {"ThirdTakeMakesOneOnTheSpot", 3, 0, 3, 0, 2},
};

class PoolRefill : public PoolManagerTest, public testing::WithParamInterface<RefillCase>
{
};

// Traced for two takes and three steps: the first take makes two copies, the second empties the
// pool and queues a request. Step 1 serves one copy, step 2 falls inside the period, step 3 serves
// another, giving 4 in total with 2 vacant.
TEST_P(PoolRefill, MakesCopiesAheadAndSlowly)
{
    for (int i = 0; i < GetParam().takes; ++i)
        Take();
    runner.StepPhysics(GetParam().physicsSteps);

    EXPECT_EQ(pools.GetTotalItemsCount(), GetParam().total);
    EXPECT_EQ(Vacant(), GetParam().vacant);
    EXPECT_EQ(pools.GetFillRequestCount(), GetParam().requests);
    // Refilling adds vacant copies only; the copies out remain as many as were taken.
    EXPECT_EQ(pools.GetItemInUseCount(), GetParam().takes);
}

// gtest builds the test names from these strings, so each row needs a unique name of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Takes, PoolRefill, testing::ValuesIn(RefillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolManagerTest, TakenCopyIsActiveParentlessAndPlaced)
{
    GameObject& copy = pools.GetFromPool(crate, {1, 2, 3}, Quaternion::Euler(0, 90, 0));

    EXPECT_EQ(copy.GetName(), "Crate(Clone)");
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    // Out of the pool a copy hangs under nothing; the holder, itself a child of the manager,
    // parents the vacant ones.
    EXPECT_EQ(copy.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(copy.GetTransform().GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(pools.PrefabOf(&copy), &crate);
    GameObject* holder = pools.GetPoolConfig("Crate")->GetWrapper();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetName(), "Crate_Pool");
    EXPECT_EQ(holder->GetTransform().GetParent(), &pools.GetTransform());
}

TEST_F(PoolManagerTest, ReturnedCopyIsInactiveUnderItsHolderAtTheOrigin)
{
    GameObject& copy = pools.GetFromPool(crate, {1, 2, 3}, Quaternion::Identity);

    EXPECT_TRUE(pools.ReturnToPool(&copy));

    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_EQ(copy.GetTransform().GetParent(), &pools.GetPoolConfig("Crate")->GetWrapper()->GetTransform());
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_EQ(pools.GetItemInUseCount(), 0);
    EXPECT_EQ(pools.GetPoolConfig("Crate")->GetItemsInUse(), 0);
    EXPECT_EQ(pools.PrefabOf(&copy), nullptr);
    // Two copies are vacant here, the spare from the first take and the one just returned, so
    // getting the same address back proves the order.
    EXPECT_EQ(&Take(), &copy); // the last vacant copy goes out first
}

struct PlacementCase
{
    const char* name;
    bool ui;
    Vector3 scaleOut; // local scale once taken from under the manager's doubled scale
};

// A world object keeps its world scale across the move to the scene top; a UI element keeps its
// local values, which its rect layout works from.
const PlacementCase PlacementCases[] = {
    {"WorldObjectKeepsItsWorldScale", false, {2, 2, 2}},
    {"UiElementKeepsItsLocalScale", true, {1, 1, 1}},
};

class PoolPlacement : public PoolManagerTest, public testing::WithParamInterface<PlacementCase>
{
};

// The copy has local scale 1 under a manager scaled by 2, so its world scale is 2. Moved to the
// scene top, the world object needs local scale 2 to keep that, while the UI element stays at
// local 1. Going back under the holder must undo either move.
TEST_P(PoolPlacement, TakeAndReturnMoveTheCopyByItsKind)
{
    pools.GetTransform().SetLocalScale({2, 2, 2});
    // Has to precede the first take, since the copies are made from the template as it stands
    // then.
    if (GetParam().ui)
        crate.AddComponent<RectTransform>();

    GameObject& copy = pools.GetFromPool(crate, {4, 0, 4}, Quaternion::Identity);
    EXPECT_EQ(copy.GetTransform().GetLocalScale(), GetParam().scaleOut);
    EXPECT_EQ(copy.GetTransform().GetPosition(), Vector3(4, 0, 4));

    pools.ReturnToPool(&copy);
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_EQ(copy.GetTransform().GetLocalScale(), Vector3(1, 1, 1)); // both back as they were made
}

INSTANTIATE_TEST_SUITE_P(Kinds, PoolPlacement, testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolManagerTest, InitAfterActivationAndDeInitAfterDeactivation)
{
    GameObject& copy = Take();
    // The same take also made a vacant spare, yet only one set of calls appears: a copy that stays
    // in the pool is neither enabled nor initialised.
    EXPECT_EQ(journal, (std::vector<std::string>{"EnableA", "EnableB", "InitA", "InitB"}));
    pools.AddBeforeReturnEvent(&copy, owner, &Owner::First);
    journal.clear();

    pools.ReturnToPool(&copy);

    // The callback comes first, while the copy is still active; DeInit waits until both components
    // have been disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "DisableA", "DisableB", "DeInitA", "DeInitB"}));
}

struct ReturnCase
{
    const char* name;
    // Includes the return under test, so 2 means one return beforehand and then the measured one.
    int returns; // of the one taken copy; 0 gives back an object the pools never lent
    bool nullObject;
    // True says that the object is one of the pool's copies, even if it was already vacant and
    // nothing happened.
    bool result;
};

const ReturnCase ReturnCases[] = {
    {"Null", 0, true, false},
    {"NotACopy", 0, false, false},
    {"VacantCopy", 2, false, true},
    {"VacantCopyAgain", 3, false, true},
};

class PoolReturn : public PoolManagerTest, public testing::WithParamInterface<ReturnCase>
{
};

TEST_P(PoolReturn, OfAnythingButACopyOutChangesNothing)
{
    GameObject& copy = Take();
    // Starts at 1 to leave the last return for the check below; with returns at 3 it runs twice,
    // with 0 or 1 not at all.
    for (int i = 1; i < GetParam().returns; ++i)
        pools.ReturnToPool(&copy);
    int vacant = Vacant();
    journal.clear();

    // Null is tested first because its row also has returns at 0, which would otherwise choose the
    // owner's object.
    GameObject* target = GetParam().nullObject    ? nullptr
                         : GetParam().returns > 0 ? &copy
                                                  : &owner.GetGameObject();
    EXPECT_EQ(pools.ReturnToPool(target), GetParam().result);

    // A second entry for the same vacant copy would let two later takes hand out one object.
    EXPECT_EQ(Vacant(), vacant);
    EXPECT_TRUE(journal.empty());
    // The foreign object must not have been pulled under a holder.
    EXPECT_EQ(owner.GetGameObject().GetTransform().GetParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Objects, PoolReturn, testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Registered in the order First, boom, Second, then First again. The repeat adds nothing and does
// not move the original, so the run is Second, boom, First; had the repeat counted as new, First
// would have led the journal.
TEST_F(PoolManagerTest, CallbacksRunNewestFirstOnceEachAndSurviveAThrowingOne)
{
    GameObject& copy = Take();
    EXPECT_TRUE(pools.AddBeforeReturnEvent(&copy, owner, &Owner::First));
    EXPECT_TRUE(pools.AddBeforeReturnEvent(&copy, PoolEventProcessor::Key::Named("boom"),
                                           [](GameObject&) { throw std::runtime_error("marker burst"); }));
    EXPECT_TRUE(
        pools.AddBeforeReturnEvent(copy.GetComponent<Cargo>(), owner, &Owner::Second)); // by a component
    EXPECT_TRUE(pools.AddBeforeReturnEvent(&copy, owner, &Owner::First)); // the same target and method
    journal.clear();
    LogCapture log;

    EXPECT_TRUE(pools.ReturnToPool(&copy));

    // Only the first two entries are compared, as the recorders' Disable and DeInit calls follow
    // them.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 2),
              (std::vector<std::string>{"Second", "First"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "marker burst\n"));
    // The exception is logged and swallowed, and the return still completes.
    EXPECT_FALSE(copy.IsActiveSelf());

    // The next life starts with no callbacks.
    GameObject& again = Take();
    ASSERT_EQ(&again, &copy);
    journal.clear();
    pools.ReturnToPool(&again);
    // Counts First rather than expecting an empty journal, because the return itself still writes
    // the recorders' calls.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "First"), 0);
}

TEST_F(PoolManagerTest, CallbacksOnlyHookOnCopiesThatAreOut)
{
    GameObject& copy = Take();
    pools.ReturnToPool(&copy);

    EXPECT_FALSE(pools.AddBeforeReturnEvent(&copy, owner, &Owner::First));
    // The cast selects the GameObject overload, as callbacks can also be added through a component
    // pointer.
    EXPECT_FALSE(pools.AddBeforeReturnEvent(static_cast<GameObject*>(nullptr), owner, &Owner::First));
    EXPECT_FALSE(pools.AddBeforeReturnEvent(&crate, owner, &Owner::First));

    // Hands out the same copy again, being the last one returned, so a callback wrongly kept from
    // the refused calls would run at the next return.
    Take();
    journal.clear();
    pools.ReturnToPool(&copy);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "First"), 0);
}

TEST_F(PoolManagerTest, CallbackOfADestroyedOwnerIsSkipped)
{
    GameObject& copy = Take();
    pools.AddBeforeReturnEvent(&copy, owner, &Owner::First);
    Object::Destroy(owner.GetGameObject());
    // Lets the destruction take effect before the return looks at the owner.
    runner.Step();
    journal.clear();

    EXPECT_TRUE(pools.ReturnToPool(&copy));

    EXPECT_EQ(std::count(journal.begin(), journal.end(), "First"), 0);
}

// The take past the limit finds no copy and may not make one. It logs the warning with the real
// reason, then throws the same error as for an unknown pool, and the counts stay at 100.
TEST_F(PoolManagerTest, HundredOutWarnsThenRefusesTheTake)
{
    for (int i = 0; i < PoolConfig::DefaultMaximumCount; ++i)
        Take();
    LogCapture log;

    try
    {
        Take();
        FAIL() << "a take past the maximum went through";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "No such pool named Crate");
    }
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "PoolManager: pool, named Crate exceed maximum object count 100"));
    EXPECT_EQ(pools.GetItemInUseCount(), 100);
    EXPECT_EQ(pools.GetTotalItemsCount(), 100);
}

// The copies go out as crate, plank, then four more crates. With room for three, the search passes
// over the plank and stops at the third crate, so the result is 3 although five crates are out.
TEST_F(PoolManagerTest, GetItemInUseFillsTheArrayInTakeOrderSkippingOthers)
{
    GameObject& plank = runner.GetScene().CreateGameObject("Plank");
    plank.SetActive(false);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 5; ++i)
    {
        if (i == 1)
            pools.GetFromPool(plank); // no Cargo on it
        taken.push_back(&Take());
    }

    std::array<Cargo*, 3> items{};
    EXPECT_EQ(pools.GetItemInUse<Cargo>(items), 3);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(&items[i]->GetGameObject(), taken[i]);
}

TEST_F(PoolManagerTest, CopiesCannotServeAsTemplates)
{
    GameObject& copy = Take();
    try
    {
        pools.GetFromPool(copy);
        FAIL() << "a copy was accepted as a template";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Prefab based objects are only allowed");
    }
    // The refusal comes before any pool is made under the copy's name.
    EXPECT_EQ(pools.GetPoolConfig("Crate(Clone)"), nullptr);
}

TEST_F(PoolManagerTest, PoolsAreMadeOnlyByTemplates)
{
    // A name alone cannot make a pool, because there is no template to copy; InitPoolingPrefab or
    // a take by template has to come first.
    EXPECT_THROW(pools.GetFromPoolNotInitable("Crate", Vector3::Zero, Quaternion::Identity),
                 std::runtime_error);

    pools.InitPoolingPrefab(crate, 5);
    pools.InitPoolingPrefab(crate, 9); // the first count stands

    EXPECT_EQ(Vacant(), 5);
    RecorderA* recorder =
        pools.GetFromPoolNotInitable<RecorderA>("Crate", Vector3::Zero, Quaternion::Identity);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(pools.PrefabOf(recorder), &crate);
    // Given a component of the template, the take returns the matching component on the copy.
    Cargo& cargo = pools.GetFromPool(*crate.GetComponent<Cargo>());
    EXPECT_NE(&cargo, crate.GetComponent<Cargo>());
    EXPECT_EQ(pools.PrefabOf(&cargo), &crate);
    LogCapture log;
    EXPECT_EQ(pools.GetFromPool<Owner>(crate), nullptr); // the template has none: nothing is taken
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The recorder and the cargo takes count; the failed Owner take left no copy out.
    EXPECT_EQ(pools.GetItemInUseCount(), 2);
}

TEST_F(PoolManagerTest, EngineTemplatesArePooledIntoTheManagersScene)
{
    Templates& templates = runner.GetRuntime().GetService<Templates>();
    Template* barrel =
        templates.Add("Barrel", JsonReader::Read(R"({"components": [{"type": "PoolRecorderA"}]})").value);
    ASSERT_NE(barrel, nullptr);

    GameObject& copy = pools.GetFromPool(barrel->GetRoot());

    EXPECT_EQ(copy.GetName(), "Barrel(Clone)");
    EXPECT_EQ(&copy.GetScene(), &pools.GetGameObject().GetScene());
    // The pool lists the components to initialise, here the single recorder from the JSON.
    EXPECT_EQ(pools.GetPoolConfig("Barrel")->InitableComponents.size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"EnableA", "InitA"}));
}

TEST_F(PoolManagerTest, DestroyedCopiesAndTemplatesAreNeverHandedOut)
{
    GameObject& first = Take();
    // The taken copy has left the holder, so its first child is the vacant spare.
    Ref<GameObject> vacant =
        pools.GetPoolConfig("Crate")->GetWrapper()->GetTransform().GetChild(0).GetGameObject();
    Object::Destroy(*vacant.Get()); // some other code clears up under the manager
    runner.Step();

    // Must pass over the destroyed spare and supply a live copy instead.
    GameObject& second = pools.GetFromPoolNotInitable("Crate", Vector3::Zero, Quaternion::Identity);
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(second.IsDestroyed());

    Object::Destroy(crate);
    runner.Step();
    LogCapture log;
    // With no vacant copy left and the template destroyed, there is nothing to hand out or to copy
    // from.
    EXPECT_THROW(pools.GetFromPoolNotInitable("Crate", Vector3::Zero, Quaternion::Identity),
                 std::runtime_error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the template of pool Crate is gone"));
    runner.StepPhysics(1);
    EXPECT_EQ(pools.GetFillRequestCount(), 0u); // its refill is dropped, not retried for ever
}

// Stands outside the fixture, which would already have made a manager before the first check.
TEST(PoolManagerInstance, FirstManagerWinsAndNoneIsAnError)
{
    HeadlessRunner runner;
    try
    {
        PoolManager::Instance();
        FAIL() << "no manager, yet an instance";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "PoolManager is not initialized");
    }

    PoolManager& first = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    runner.GetScene().CreateGameObject("MorePools").AddComponent<PoolManager>();

    EXPECT_EQ(&PoolManager::Instance(), &first);
}

TEST_F(PoolManagerTest, DelayedReturnGivesBackAfterTheDelay)
{
    GameObject& copy = Take();
    EXPECT_TRUE(pools.ReturnToPoolWithDelay(&copy, 1.0f));
    // The crate is the template, not a copy out, so no return is scheduled.
    EXPECT_FALSE(pools.ReturnToPoolWithDelay(&crate, 1.0f));

    runner.Step(0.5f);
    EXPECT_TRUE(copy.IsActiveSelf());
    runner.Step(0.5f);
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_EQ(pools.GetItemInUseCount(), 0);
}

// The old return falls due at 1.0 s, and the steps reach 1.25 s. By then the same object is in its
// second life, so its address alone cannot tell the stale return from a valid one.
TEST_F(PoolManagerTest, DelayedReturnLeavesACopyTakenAgainWithItsNewOwner)
{
    GameObject& copy = Take();
    pools.ReturnToPoolWithDelay(&copy, 1.0f);
    runner.Step(0.25f);
    pools.ReturnToPool(&copy); // the first owner gives it back early
    GameObject& retaken = Take();
    ASSERT_EQ(&retaken, &copy);

    runner.Step(1.0f);

    EXPECT_TRUE(copy.IsActiveSelf());
    EXPECT_EQ(pools.PrefabOf(&copy), &crate);
}

class PoolFillQueue : public PoolManagerTest
{
protected:
    // The base setup runs first and clears the journal; the barrel already exists by then, as
    // members are built before SetUp. It is switched off to serve as a template like the crate.
    void SetUp() override
    {
        PoolManagerTest::SetUp();
        barrel.SetActive(false);
    }

    GameObject& barrel = runner.GetScene().CreateGameObject("Barrel");
};

// The crates' request asks for three copies but only two fit under the maximum of 100: 99 at step
// 1 and 100 at step 3. The barrels wait behind it until then.
TEST_F(PoolFillQueue, FullPoolLetsTheNextRequestThrough)
{
    pools.InitPoolingPrefab(crate, 98);
    for (int i = 0; i < 98; ++i)
        Take(); // the last take queues the crates' request
    pools.GetFromPool(barrel);
    pools.GetFromPool(barrel); // the barrels' request, behind it
    ASSERT_EQ(pools.GetFillRequestCount(), 2u);

    runner.StepPhysics(4); // periods at steps 1 and 3: the crates reach 100 in all

    EXPECT_EQ(pools.GetTotalItemsCount(), 100 + 2);
    EXPECT_EQ(pools.GetVacantCount("Barrel"), 0);
    // Step 5 is the next period. The crates' unfinished request gives up its place and the barrels
    // get their first copy in that same period.
    runner.StepPhysics(2);
    EXPECT_EQ(pools.GetVacantCount("Barrel"), 1);
}

TEST_F(PoolFillQueue, PoolWithAllCopiesOutWarnsOnceAndMovesOn)
{
    pools.InitPoolingPrefab(crate, 100);
    for (int i = 0; i < 100; ++i)
        Take();
    pools.GetFromPool(barrel);
    pools.GetFromPool(barrel);
    ASSERT_EQ(pools.GetFillRequestCount(), 2u);
    LogCapture log;

    // Eight steps hold four periods, at 1, 3, 5 and 7, enough for the three barrel copies; the
    // blocked crate request must not warn again in each of them.
    runner.StepPhysics(8);

    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(pools.GetVacantCount("Barrel"), 3);
    EXPECT_EQ(pools.GetFillRequestCount(), 0u);
}

TEST_F(PoolManagerTest, DebugListingNamesTheCopiesOutWhenDebugsAreShown)
{
    pools.IsDebug = true;
    GameManager::ShowDebugs = true;
    // Uses up the immediate first run, so the copy taken next can only show in the following one.
    runner.StepPhysics(1); // the listing's first run, with nothing out
    Take();
    LogCapture log;

    // 34 steps make 10.2 s, just past the interval; 33 would stop at 9.9 s.
    runner.StepPhysics(34); // 10 s of 0.3 s steps

    // The take also left a vacant spare, which the listing leaves out.
    ASSERT_EQ(pools.DebugArray.size(), 1u);
    EXPECT_EQ(pools.DebugArray[0]->GetName(), "Crate(Clone)");
    EXPECT_TRUE(log.Contains(LogLevel::Info, " Crate(Clone)\n"));
}
} // namespace
