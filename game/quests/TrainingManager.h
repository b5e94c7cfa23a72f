#pragma once

#include <string_view>

// The tutorial's hints. The profile keeps the names of the hints the player has finished.
class TrainingManager
{
public:
    static constexpr std::string_view CompletedTrainingsArrayName = "CompletedTrainingsArray";

    // Forgets every finished hint, so the tutorial shows them all again.
    static void ClearCompletedTrainingsInfo();
};
