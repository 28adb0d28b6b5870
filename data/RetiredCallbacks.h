#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

// Keeps the objects the database client calls back for a while after their owner has
// let go of them. The engine takes the callback of a wait it has satisfied, drops its
// own lock and only then calls it, holding no reference: a wait cancelled or released
// in that moment finds nothing left to cancel, and the call still comes. Through a
// server the client may also call once more for a wait that has ended. Freed at once,
// such a callback would be called after its memory was given to something else.
class RetiredCallbacks
{
public:
    using Clock = std::chrono::steady_clock;
    // Far longer than any call already on its way can take to arrive.
    static constexpr std::chrono::seconds Grace{60};

    class Retiree
    {
    public:
        virtual ~Retiree() = default;
        // True while the client's thread is inside the call: never freed then.
        virtual bool inCall() const = 0;
    };

    // Takes the object, and frees those retired more than the grace ago and not in a call.
    void retire(std::unique_ptr<Retiree> retiree, Clock::time_point now);
    std::size_t kept() const;

    // The one every listener uses. Never destroyed: the client's threads may call into
    // what it keeps while the process ends.
    static RetiredCallbacks &process();

private:
    struct Entry
    {
        std::unique_ptr<Retiree> retiree;
        Clock::time_point retiredAt;
    };
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
};
