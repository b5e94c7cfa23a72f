#pragma once

#include "engine/core/Component.h"

#include <functional>

// One measurement of the device test: started by Init, it runs for about DetectingTime seconds and
// then reports its score, once, through the callback its group gave it.
class PerformanceTest : public Component
{
public:
    using CalcOfResults = std::function<void(float score, PerformanceTest& test)>;

    void Reflect(FieldVisitor& visitor) override;

    virtual void Init();
    // Ends the test now with the score it has so far.
    virtual void EndTesting() = 0;

    void SetEndTestingEvent(CalcOfResults callback) { endTestingEvent = std::move(callback); }
    void CallEndTestingEvent(float score, PerformanceTest& test);

    bool IsEnd() const { return isEnd; }
    bool IsNotReturnResults() const { return isNotReturnResults; }
    void SetNotReturnResults(bool value) { isNotReturnResults = value; }
    float GetDetectingTime() const { return detectingTime; }
    void SetDetectingTime(float seconds) { detectingTime = seconds; }
    float GetResult() const { return result; }
    void SetResult(float value) { result = value; }

protected:
    float detectingTime = 1.0f; // seconds the test runs
    float result = 0.0f;        // the score

private:
    CalcOfResults endTestingEvent;
    bool isEnd = false;
    bool isNotReturnResults = false; // the group waits for it, but its score is not counted
};
