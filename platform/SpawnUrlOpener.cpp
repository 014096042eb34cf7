#include "platform/SpawnUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace platform {

std::unique_ptr<UrlOpener> makeDeviceUrlOpener() { return std::make_unique<SpawnUrlOpener>(); }

bool SpawnUrlOpener::open(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    eng::log("xdg-open could not be started: %s", std::strerror(error));
    return false;
  }
  // Reap the helper when it is done so it leaves no zombie; the game does not wait.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
