#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Every test program keeps what the game writes to its data folder (progress, the city's map picture,
// screenshots) in a folder of its own, which the default data path reads from the environment and so
// keeps through every reset of the application's state: a test never reads or overwrites the player's
// saved progress, and test programs running side by side never share a file.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("herocity-test-data-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
