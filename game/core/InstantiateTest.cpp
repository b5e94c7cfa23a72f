/*
 * Spreads object creation over the detecting time in fixed steps and lowers the score for each
 * failure. Init works out the pace, OnFixedUpdate counts down and creates a batch when the time is
 * up, and EndTesting reports the result once the target count is reached.
 */
#include "game/core/InstantiateTest.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

static const bool instantiateTestType = ComponentTypes::Register<InstantiateTest>("InstantiateTest");

void InstantiateTest::Reflect(FieldVisitor& visitor)
{
    PerformanceTest::Reflect(visitor);
    visitor.Field("InstantiateObjects", instantiateObjects);
    visitor.Field("InstantiatePoints", instantiatePoints);
    visitor.Field("MaxObjectOnScene", maxObjectOnScene);
    visitor.Field("InstantiateObjectsCount", instantiateObjectsCount);
}

void InstantiateTest::Init()
{
    PerformanceTest::Init();
    float step = Time::FixedDeltaTime();
    interval = detectingTime / instantiateObjectsCount;
    countdown = interval;
    // With a step of 0.02 s, 50 objects in 10 s give an interval of 0.2 s and batches of one; 200
    // objects in 1 s give 0.005 s, shorter than a step, so each batch makes 4.
    counter = interval < step ? step / interval : 1.0f;
    count = 0;
    running = true;
}

void InstantiateTest::EndTesting()
{
    // Cleared before the event, so a listener that calls Init again keeps its new run going.
    running = false;
    CallEndTestingEvent(result, *this);
}

void InstantiateTest::OnFixedUpdate()
{
    if (!running)
        return;
    int batch = static_cast<int>(counter);
    if (countdown <= 0.0f && batch > 0)
    {
        for (int i = 0; i < batch; ++i)
            CreateOne();
        countdown = interval;
    }
    countdown -= Time::FixedDeltaTime();
    // At least, not equal: batches of 4 go from 48 to 52 and never meet 50.
    if (static_cast<float>(count) >= instantiateObjectsCount)
        EndTesting();
}

void InstantiateTest::CreateOne()
{
    Random& chooser = random ? *random : Random::Global();
    const std::string* name = chooser.Choice(instantiateObjects);
    Ref<Transform>* point = chooser.Choice(instantiatePoints);
    GameObject* object = nullptr;
    if (name && point && point->Get())
        object = Instantiate(*name, point->Get()->GetPosition(), point->Get()->GetRotation());
    if (!object)
    {
        // A device that cannot make the object scores lower, and the test goes on.
        Log::Error("InstantiateTest on '", GetName(), "': object ", count, " could not be created");
        result -= FailurePenalty;
        // Failures count too, so the test ends even when no object can be made.
        ++count;
        return;
    }
    object->SetName(std::to_string(count));
    ++count;
    created.push_back(object);
    // With a limit of 20, the 21st object kept destroys the oldest.
    if (static_cast<float>(created.size()) > maxObjectOnScene)
    {
        Object::Destroy(created.front().Get());
        created.pop_front();
    }
}
