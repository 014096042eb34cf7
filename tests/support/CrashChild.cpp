/*
 * Lets a test kill the program between two durable writes and then look at the data left on disk,
 * with a way to reset that data between runs.
 */
#include "CrashChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/DurableWrites.h"
#include "engine/storage/SettingsStore.h"
#include "store/GameDb.h"

int runInCrashingChild(const std::function<void()>& work, int crashAfter) {
  const pid_t child = fork();
  if (child == 0) {
    eng::DurableWrites& writes = eng::DurableWrites::shared();
    const int before = writes.count();
    if (crashAfter > 0) writes.crashAfter(before + crashAfter);
    work();
    // Leaves without running the exit handlers inherited from the parent. An exit status keeps
    // only eight bits, so counts up to 255 come through.
    _exit(writes.count() - before);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void restoreDataFolder(const std::string& saved, const std::string& folder) {
  GameDb::close();
  std::filesystem::remove_all(folder);
  std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
  eng::SettingsStore::shared().open(folder);
}
