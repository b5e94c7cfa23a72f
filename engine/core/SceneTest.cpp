/*
 * Checks object and component lookups, references and instance searches on small hand-built
 * scenes. Most tests build their objects through the fixture's Make and compare addresses, so a
 * result has to be the very component expected and not just one of the right type. Each test gets
 * its own runner, and so starts with an empty scene. The last test makes its runner in an inner
 * block, to look at what remains once it is gone.
 */
#include "engine/core/Scene.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Not derived from Component, so finding one from a component takes a cast across to another base.
class IInitable
{
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
};

class Vehicle : public Component
{
};

class Car : public Vehicle, public IInitable
{
public:
    void Init() override {}
};

// Its component part does not sit at the start of the object.
class Trailer : public IInitable, public Vehicle
{
public:
    void Init() override {}
};

class Manager : public Component
{
};

class Registry : public Component
{
protected:
    // Makes the object findable as a registered instance; without this call the Registered kind
    // finds nothing.
    void OnCreate() override { RegisterInstance(*this); }
};

class SceneTest : public testing::Test
{
protected:
    GameObject& Make(const char* name, GameObject* parent = nullptr)
    {
        // Starts out as a root and is moved under the parent afterwards, so siblings end up in the
        // order of the Make calls.
        GameObject& object = runner.GetScene().CreateGameObject(name);
        if (parent)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }

    HeadlessRunner runner;
};
} // namespace

TEST_F(SceneTest, ComponentLookupsAreSubclassAndInterfaceAwareInAttachOrder)
{
    GameObject& object = Make("Garage");
    Vehicle& vehicle = object.AddComponent<Vehicle>();
    Car& car = object.AddComponent<Car>();

    // Both components are vehicles; the one attached first is returned.
    EXPECT_EQ(object.GetComponent<Vehicle>(), &vehicle);
    EXPECT_EQ(object.GetComponents<Vehicle>(), (std::vector<Vehicle*>{&vehicle, &car}));
    EXPECT_EQ(object.GetComponent<IInitable>(), static_cast<IInitable*>(&car));
    // The object is a plain Vehicle, so asking for the derived class gives null. The next check
    // starts from the base type and finds the Car.
    EXPECT_EQ(vehicle.As<Car>(), nullptr);
    EXPECT_EQ(static_cast<Component&>(car).As<Car>(), &car);
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());
}

// The lookup remembers for each concrete class whether a cast answers: asked again, and asked of
// other classes, every answer stays right.
TEST_F(SceneTest, RememberedCastsStayRightForEachClass)
{
    GameObject& garage = Make("Garage");
    Vehicle& vehicle = garage.AddComponent<Vehicle>();
    GameObject& road = Make("Road");
    Car& car = road.AddComponent<Car>();
    GameObject& yard = Make("Yard");
    Trailer& trailer = yard.AddComponent<Trailer>();

    // The first round can fill the remembered answers and the second has to use them. Classes are
    // mixed within a round, so an answer kept for one class but given for another would fail.
    for (int ask = 0; ask < 2; ++ask)
    {
        // Trailer's Vehicle part lies after its interface part, so a remembered yes still has to
        // give an adjusted pointer, not the start of the object.
        EXPECT_EQ(yard.GetComponent<Vehicle>(), static_cast<Vehicle*>(&trailer)) << ask;
        EXPECT_EQ(yard.GetComponent<IInitable>(), static_cast<IInitable*>(&trailer)) << ask;
        EXPECT_EQ(yard.GetComponent<Car>(), nullptr) << ask;
        EXPECT_EQ(garage.GetComponent<IInitable>(), nullptr) << ask;
        EXPECT_EQ(road.GetComponent<IInitable>(), static_cast<IInitable*>(&car)) << ask;
        EXPECT_EQ(garage.GetComponent<Car>(), nullptr) << ask;
        EXPECT_EQ(road.GetComponent<Vehicle>(), &car) << ask;
        EXPECT_EQ(garage.GetComponent<Vehicle>(), &vehicle) << ask;
    }
}

TEST_F(SceneTest, InChildrenWalksSelfFirstPreOrderAndSkipsInactiveUnlessAsked)
{
    GameObject& root = Make("Root");
    GameObject& a = Make("A", &root);
    GameObject& a1 = Make("A1", &a);
    GameObject& b = Make("B", &root);
    Car& inA1 = a1.AddComponent<Car>();
    Car& inB = b.AddComponent<Car>();
    // Attached last but expected first: the order follows the tree, not the time of attachment.
    Car& inRoot = root.AddComponent<Car>();
    // A1 stays active itself but drops out with its parent, so only the search that includes
    // inactive objects returns its car.
    a.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Car>(), (std::vector<Car*>{&inRoot, &inB}));
    EXPECT_EQ(root.GetComponentsInChildren<Car>(true), (std::vector<Car*>{&inRoot, &inA1, &inB}));
    // The upward search begins at the object itself, and finds its component although A is
    // inactive.
    EXPECT_EQ(a1.GetComponentInParent<Car>(), &inA1);
    EXPECT_EQ(b.GetComponentsInParent<Car>(), (std::vector<Car*>{&inB, &inRoot}));
}

TEST_F(SceneTest, SearchesSkipInactiveAndDestroyedObjectsAndSeeEveryScene)
{
    GameObject& hidden = Make("Hidden");
    hidden.AddComponent<Manager>();
    hidden.SetActive(false);
    GameObject& doomed = Make("Doomed");
    doomed.SetTag("Player");
    doomed.AddComponent<Manager>();
    // Only marks the object. No frame follows, so it is still in the scene and the searches have
    // to skip it by its mark.
    Object::Destroy(doomed);
    Scene& shop = runner.GetRuntime().CreateScene("ShopRoom");
    GameObject& clerk = shop.CreateGameObject("Clerk");
    clerk.SetTag("Player");
    Manager& manager = clerk.AddComponent<Manager>();

    EXPECT_EQ(runner.GetRuntime().FindObjectOfType<Manager>(), &manager);
    // Counts the inactive Hidden and Clerk. Doomed is left out even here, because asking for
    // inactive objects does not bring back destroyed ones.
    EXPECT_EQ(runner.GetRuntime().FindObjectsOfType<Manager>(true).size(), 2u);
    // Doomed carries the same tag in an earlier scene, so a search that ignored the mark would
    // return it.
    EXPECT_EQ(runner.GetRuntime().FindWithTag("Player"), &clerk);
    EXPECT_EQ(runner.GetRuntime().Find("Hidden"), nullptr);
    EXPECT_EQ(runner.GetRuntime().Find("Clerk"), &clerk);
}

TEST_F(SceneTest, RefReadsNullAfterDestructionEvenWhenTheSlotIsReused)
{
    Ref<GameObject> first = Make("First");
    Object::DestroyImmediate(*first.Get());
    EXPECT_EQ(first.Get(), nullptr);
    // Reusing the slot is the point: the old reference must not come to life again as the new
    // object, nor compare equal to it.
    GameObject& second = Make("Second"); // takes the freed slot
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(Ref<GameObject>(second), first);
}

TEST_F(SceneTest, InstanceKinds)
{
    // Nothing has been placed yet, and with no other choice given a missing instance throws.
    EXPECT_THROW(FindInstance<Manager>({InstanceKind::FoundInScene}), std::runtime_error);
    {
        LogCapture capture;
        EXPECT_EQ(FindInstance<Registry>({InstanceKind::Registered, MissingInstance::LogAndNull}), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Registry is not initialized"));
    }

    Manager& placed = Make("Managers").AddComponent<Manager>();
    EXPECT_EQ(FindInstance<Manager>({InstanceKind::FoundInScene}), &placed);
    Registry& registry = Make("Registry").AddComponent<Registry>();
    EXPECT_EQ(FindInstance<Registry>({InstanceKind::Registered}), &registry);

    // The last two names are those of the new object and its parent, as the path lookup below
    // confirms. The second request passes no names and has to return the same component.
    Car* created =
        FindInstance<Car>({InstanceKind::CreatedOnUse, MissingInstance::Throw, "CameraInput", "GameCamera"});
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(runner.GetScene().Find("GameCamera/CameraInput"), &created->GetGameObject());
    EXPECT_EQ(FindInstance<Car>({InstanceKind::CreatedOnUse}), created) << "created once";

    // The earlier search already found this one, so the next has to notice that it is gone and not
    // return the old pointer.
    Object::DestroyImmediate(placed.GetGameObject());
    EXPECT_EQ(FindInstance<Manager>({InstanceKind::FoundInScene, MissingInstance::Null}), nullptr);
}

TEST(SceneTeardownTest, RunnerTeardownRunsDestroyHooksAndFreesEverything)
{
    // Static because a class declared inside a function cannot use the function's ordinary local
    // variables.
    static int destroyed = 0;
    struct Counted : Component
    {
        void OnDestroy() override { ++destroyed; }
    };
    // Declared outside the block so that it can be read after the runner, and the object with it,
    // is gone.
    Ref<GameObject> kept;
    {
        HeadlessRunner runner;
        GameObject& object = runner.GetScene().CreateGameObject("A");
        object.AddComponent<Counted>();
        runner.GetScene().CreateGameObject("B").GetTransform().SetParent(&object.GetTransform());
        kept = object;
    }
    // One and not two: B goes down with its parent but has no counting component.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept.Get(), nullptr);
}
