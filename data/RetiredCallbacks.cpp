/*
 * Queues retired callback objects under a mutex. Each retire adds one, then sweeps out every entry
 * past the grace that is not in a call.
 */
#include "RetiredCallbacks.h"

#include <algorithm>

void RetiredCallbacks::retire(std::unique_ptr<Retiree> retiree, Clock::time_point now)
{
    // Swept entries move here and are destroyed when the function returns, after the lock is
    // released, so no retiree's destructor runs while the mutex is held.
    std::deque<Entry> expired;
    {
        const std::lock_guard lock(mutex_);
        entries_.push_back({std::move(retiree), now});
        // Entries to keep go first, in their order, and keep marks the first swept one. One
        // retired 61 s ago and not in a call is swept.
        const auto keep = std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry &entry) {
            return now - entry.retiredAt <= Grace || entry.retiree->inCall();
        });
        std::move(keep, entries_.end(), std::back_inserter(expired));
        entries_.erase(keep, entries_.end());
    }
}

std::size_t RetiredCallbacks::kept() const
{
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

RetiredCallbacks &RetiredCallbacks::process()
{
    static auto *const callbacks = new RetiredCallbacks;
    return *callbacks;
}
