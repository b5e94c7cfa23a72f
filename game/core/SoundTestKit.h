#pragma once

#include "engine/audio/WavTestBytes.h"
#include "engine/core/AssetFiles.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

// For the sound tests: a content root of the test's own whose audio folder holds silent clips of
// chosen lengths (its name must differ from the test's profile folder's), so a clip's length is exact and no
// committed sound is needed. Make it before the runner (the audio system loads a clip once a run); the root
// goes back to the game's afterwards.
class TestAudioFolder
{
public:
    static constexpr unsigned Frequency = 100; // frames a second: a length of 2.5 s is 250 frames

    TestAudioFolder(std::string_view name, const std::vector<std::pair<std::string, float>>& clips)
        : previousRoot(AssetFiles::GetRoot()),
          folder(std::filesystem::temp_directory_path() /
                 ("herocity-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "audio");
        std::filesystem::copy(std::filesystem::path(previousRoot) / "config", folder / "config",
                              std::filesystem::copy_options::recursive);
        for (const auto& [clipName, seconds] : clips)
        {
            WavTestBytes::WavLayout layout;
            layout.frequency = Frequency;
            layout.data.assign(static_cast<std::size_t>(seconds * Frequency + 0.5f) * 2, 0);
            WavTestBytes::WriteFile((folder / "audio" / (clipName + ".wav")).string(),
                                    WavTestBytes::MakeWav(layout));
        }
        AssetFiles::SetRoot(folder.string());
    }
    ~TestAudioFolder()
    {
        AssetFiles::SetRoot(previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TestAudioFolder(const TestAudioFolder&) = delete;
    TestAudioFolder& operator=(const TestAudioFolder&) = delete;

private:
    std::string previousRoot;
    std::filesystem::path folder;
};
