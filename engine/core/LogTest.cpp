/*
 * Checks that a LogCapture holds just the entries written during its life, and that logged
 * exceptions begin with their context and message.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(LogTest, CaptureSeesEntriesOfItsLifetimeOnly)
{
    Log::Info("before");
    {
        LogCapture capture;
        Log::Warning("speed ", 0.1f, " m/s");
        Log::Error("missing template '", "Car", "'");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing template 'Car'"));
        // Floats are streamed with 7 significant digits, so 0.1f reads "0.1" and not its longer
        // exact value.
        EXPECT_TRUE(capture.Contains("speed 0.1 m/s"));
        EXPECT_FALSE(capture.Contains("before"));
    }
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Entries().size(), 1u);
}

TEST(LogTest, ExceptionCarriesContextAndMessage)
{
    LogCapture capture;
    Log::Exception(std::runtime_error("No such pool named Car"), "PoolManager on 'Pools'");
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    // Only the start of the text is compared, because a stack trace that differs between machines
    // may follow.
    EXPECT_EQ(capture.Entries()[0].text.rfind("PoolManager on 'Pools': No such pool named Car", 0), 0u);
}
