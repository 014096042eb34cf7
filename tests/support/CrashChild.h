#pragma once

#include <functional>
#include <string>

// Runs `work` in a forked child that dies (SIGKILL) right after its Nth durable write;
// crashAfter 0 never kills. The writes the child made when it finished, or -1 when it
// was killed. The parent's store is untouched: it reads afterwards what the kill left.
int runInCrashingChild(const std::function<void()>& work, int crashAfter);

// What a test of "a kill after any write" restores before each run: the data folder
// copied back from `saved`, the settings read again, the database connection closed.
void restoreDataFolder(const std::string& saved, const std::string& folder);
