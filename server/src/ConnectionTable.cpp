#include "ConnectionTable.h"

#include <vector>

ConnectionTable::Handle ConnectionTable::add(std::weak_ptr<Sheddable> connection) {
    std::lock_guard lock(mutex_);
    size_.fetch_add(1, std::memory_order_relaxed);
    return open_.insert(open_.end(), std::move(connection));
}

void ConnectionTable::remove(Handle handle) {
    std::lock_guard lock(mutex_);
    open_.erase(handle);
    size_.fetch_sub(1, std::memory_order_relaxed);
}

bool ConnectionTable::shedOne() {
    // Connections looked at are held until the lock is given up: dropping the last
    // reference inside it would run a destructor that takes the lock again.
    std::vector<std::shared_ptr<Sheddable>> seen;
    std::shared_ptr<Sheddable> oldest;
    {
        std::lock_guard lock(mutex_);
        seen.reserve(open_.size());
        long long since = 0;
        for (const auto& weak : open_) {
            auto c = weak.lock();
            if (!c) continue;
            const long long s = c->waitingSinceMs();
            if (s != 0 && (since == 0 || s < since)) {
                since = s;
                oldest = c;
            }
            seen.push_back(std::move(c));
        }
    }
    if (!oldest) return false;
    oldest->setWaitingSince(0); // not picked twice while its close is on the way
    oldest->shed();
    shed_.fetch_add(1, std::memory_order_relaxed);
    return true;
}
