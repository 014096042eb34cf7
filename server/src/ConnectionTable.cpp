#include "ConnectionTable.h"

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
    std::shared_ptr<Sheddable> oldest;
    {
        std::lock_guard lock(mutex_);
        long long since = 0;
        for (const auto& weak : open_) {
            auto c = weak.lock();
            if (!c) continue;
            const long long s = c->waitingSinceMs();
            if (s != 0 && (since == 0 || s < since)) {
                since = s;
                oldest = std::move(c);
            }
        }
    }
    if (!oldest) return false;
    oldest->setWaitingSince(0);  // not picked twice while its close is on the way
    oldest->shed();
    shed_.fetch_add(1, std::memory_order_relaxed);
    return true;
}
