#pragma once

#include "engine/storage/DataFolderLock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The player's persistent store: string, 32-bit integer and float values under string keys, kept
// in one JSON file in the data folder. Save replaces the file atomically (a temporary file,
// synced, renamed over the old one, then the folder synced), so a crash or a killed process leaves
// either the old save or the new one, never half of one. An unreadable file is set aside as
// "<file>.corrupt-<timestamp>" and the game starts from defaults; later saves never touch that copy.
// Failures are logged, never thrown. Main thread only.
class KeyValueStore
{
public:
    static constexpr std::string_view FileName = "store.json";

    // Opens the store file at path, reading it when it exists.
    explicit KeyValueStore(std::filesystem::path path);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The game's store: FileName inside the folder given to OpenShared, else inside the application's
    // persistent data folder (which --data-dir sets). Closed by the static reset between tests.
    static KeyValueStore& Shared();
    static void OpenShared(const std::filesystem::path& folder);
    // The game's own opening of its store: OpenShared, holding the folder's DataFolderLock while the
    // store is open. When another game holds the folder, one error says so and this store reads it
    // but never saves, so two windows never overwrite each other's progress.
    static void OpenSharedForGame(const std::filesystem::path& folder);

    // A value of another kind under the key reads as the fallback, as a missing one does.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to disk; inside a batch, waits for the outermost batch's end. Returns
    // false (after logging why) when the file could not be written; the values stay in memory.
    bool Save();
    // Writes the file when a save held back by a StoreDeferral is still owed; true when none is.
    bool SaveOwed();
    bool HasOwedSave() const { return saveOwed; }

    const std::filesystem::path& Path() const { return path; }
    // The text a save writes: what the benchmark compares with a plain write of the same bytes.
    std::string SerializedText() const;

private:
    friend class StoreBatch;
    friend class StoreDeferral;
    using Value = std::variant<std::string, std::int32_t, float>;
    struct Entry
    {
        Value value;
        std::string text; // the entry as the file writes it, made when set so a save only joins texts
    };

    template <typename T> const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void Load();
    void SetAside(const std::string& reason);
    bool WriteFile(const std::string& text) const;

    std::filesystem::path path;
    std::unique_ptr<DataFolderLock> lock; // held by the game's own store
    bool readOnly = false;                // another game holds the folder
    std::map<std::string, Entry, std::less<>> entries;
    std::size_t textBytes = 0; // the entries' texts together: what a save's text is sized by
    int batchDepth = 0;
    bool savePending = false; // a save was asked for inside the current batch
    int deferralDepth = 0;
    bool saveOwed = false; // a save held back by a deferral that no write has made good yet
    bool saveRefused = false; // an unreadable file could not be moved aside and must not be lost
};

// Turns every save asked for while it lives into one save when the outermost scope ends, so a
// purchase that stores many values writes the file once and is on disk when the scope closes.
class StoreBatch
{
public:
    explicit StoreBatch(KeyValueStore& store = KeyValueStore::Shared());
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store;
};

// Holds back the saves asked for while it lives and leaves them owed, for the caller to write with
// SaveOwed: gains of one frame that may share one save at its end. Inside a batch the batch's own
// save still comes when the batch ends.
class StoreDeferral
{
public:
    explicit StoreDeferral(KeyValueStore& store = KeyValueStore::Shared());
    ~StoreDeferral();
    StoreDeferral(const StoreDeferral&) = delete;
    StoreDeferral& operator=(const StoreDeferral&) = delete;

private:
    KeyValueStore& store;
};
