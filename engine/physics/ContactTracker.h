#pragma once

#include <cstdint>
#include <vector>

enum class ContactPhase : std::uint8_t
{
    Enter,
    Stay,
    Exit,
};

// A pair of colliders by their world serials, the smaller first, so each pair has one key and a
// sorted list of keys walks pairs in creation order: reproducible runs, whatever the addresses.
struct ContactPairKey
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    static ContactPairKey Of(std::uint32_t a, std::uint32_t b)
    {
        return a < b ? ContactPairKey{a, b} : ContactPairKey{b, a};
    }
    std::uint64_t Packed() const { return (std::uint64_t(first) << 32) | second; }
    bool Has(std::uint32_t serial) const { return first == serial || second == serial; }
    friend bool operator==(const ContactPairKey&, const ContactPairKey&) = default;
    friend bool operator<(const ContactPairKey& a, const ContactPairKey& b)
    {
        return a.Packed() < b.Packed();
    }
};

// Turns "these pairs touch after this step" into enter, stay and exit, pair by pair. A collider that
// leaves the world (disabled, deactivated, pooled, destroyed) ends its pairs at once; their exits go
// out with the next update, before that step's own events. A resting pair (both sides asleep) is
// held without a stay: when one side wakes its stays resume, with no new enter.
class ContactTracker
{
public:
    struct Touch
    {
        ContactPairKey key;
        bool trigger = false;
        bool resting = false; // touching as before, nothing to report; only for a pair already held
    };

    struct Event
    {
        ContactPairKey key;
        ContactPhase phase = ContactPhase::Enter;
        bool trigger = false;
        int touch = -1;         // index into the update's touching list; -1 for an exit
        std::uint32_t gone = 0; // the serial whose leaving ended the pair: it hears nothing of it
    };

    // touching: this step's pairs, each once, in ascending key order.
    void Update(const std::vector<Touch>& touching, std::vector<Event>& events);
    // Ends every pair of serial now; returns how many ended.
    int Forget(std::uint32_t serial);
    // Takes the exits Forget queued and not yet sent (for a collider about to be freed).
    void TakePendingExits(std::uint32_t serial, std::vector<Event>& events);
    // Touching since the last update, as a trigger pair or as a solid one.
    bool IsTouching(ContactPairKey key, bool trigger) const;
    void Clear();

private:
    std::vector<Touch> current; // ascending keys
    std::vector<Event> pendingExits;
};
