/*
 * Keeps the end mark of a test, cleared by Init and set by CallEndTestingEvent, through which
 * derived tests report.
 */
#include "game/core/PerformanceTest.h"

#include "engine/core/FieldVisitor.h"

void PerformanceTest::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("IsNotReturnResults", isNotReturnResults);
    visitor.Field("DetectingTime", detectingTime);
    visitor.Field("Result", result);
}

void PerformanceTest::Init()
{
    isEnd = false;
}

void PerformanceTest::CallEndTestingEvent(float score, PerformanceTest& test)
{
    // Set before the callback, which asks IsEnd to learn whether the group still runs.
    isEnd = true;
    if (endTestingEvent)
        endTestingEvent(score, test);
}
