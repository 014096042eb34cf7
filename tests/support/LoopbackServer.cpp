/*
 * Runs the server binary as a child process on a database in a temporary directory and learns its
 * port from what it prints. Construction and the restarts go through start, which sets pid_, port_
 * and baseUrl_. The database files are copied or replaced only between stop and start, so the
 * server is never writing to them meanwhile. admin runs the same binary as a second, short-lived
 * process on that database and waits for it.
 */
#include "LoopbackServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Starts args[0], a path that is not searched for in PATH, with its standard output going to the
// emptied file out. Gives the pid, or -1 when the spawn failed.
pid_t spawn(std::vector<std::string> args, const std::string& out) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

}  // namespace

LoopbackServer::LoopbackServer(long long clockOffset) { start(clockOffset); }

void LoopbackServer::restart(long long clockOffset) {
  stop();
  start(clockOffset);
}

int LoopbackServer::admin(const std::vector<std::string>& words) const {
  std::vector<std::string> args{HOGMIRE_SERVER_BINARY, "admin"};
  args.insert(args.end(), words.begin(), words.end());
  args.insert(args.end(), {"--db", "sqlite:" + (dir_.path() / "server.db").string()});
  const pid_t pid = spawn(args, (dir_.path() / "admin.out").string());
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void LoopbackServer::copyDatabase(const std::string& to) {
  stop();
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy_file(databaseFile(), to, overwrite);
  // A -wal file left from an earlier copy would be read as part of this one, so it goes even when
  // the server has none to copy.
  std::error_code ec;
  std::filesystem::remove(to + "-wal", ec);
  if (std::filesystem::exists(databaseFile() + "-wal"))
    std::filesystem::copy_file(databaseFile() + "-wal", to + "-wal", overwrite);
  start(clockOffset_);
}

void LoopbackServer::restartFrom(const std::string& copy) { restartFrom(copy, clockOffset_); }

void LoopbackServer::restartFrom(const std::string& copy, long long clockOffset) {
  stop();
  std::error_code ec;
  // SQLite would try to apply a leftover log or journal to the new main file, though it belongs to
  // other contents.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) std::filesystem::remove(databaseFile() + suffix, ec);
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  // With no copy named, the server starts without a database file.
  if (copy.empty())
    std::filesystem::remove(databaseFile(), ec);
  else
    std::filesystem::copy_file(copy, databaseFile(), overwrite);
  if (!copy.empty() && std::filesystem::exists(copy + "-wal"))
    std::filesystem::copy_file(copy + "-wal", databaseFile() + "-wal", overwrite);
  start(clockOffset);
}

void LoopbackServer::start(long long clockOffset) {
  clockOffset_ = clockOffset;
  // Cleared first, so a failed start does not leave the address of the earlier process.
  baseUrl_.clear();
  port_ = 0;
  const std::string out = (dir_.path() / "server.out").string();
  // Port 0 has the system choose a free port, so the real one is known only from the server's
  // output.
  std::vector<std::string> args{HOGMIRE_SERVER_BINARY,
                                "--listen",
                                "127.0.0.1:0",
                                "--db",
                                "sqlite:" + (dir_.path() / "server.db").string(),
                                "--master-data",
                                HOG_RESOURCES_DIR,
                                "--clock-offset",
                                std::to_string(clockOffset)};
  pid_ = spawn(args, out);
  if (pid_ <= 0) return;
  const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  for (int i = 0; i < 200 && baseUrl_.empty(); ++i) {
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string printed = text.str();
    if (std::regex_search(printed, match, listening)) {
      baseUrl_ = "http://127.0.0.1:" + match[1].str() + "/";
      port_ = static_cast<unsigned short>(std::stoi(match[1].str()));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
  // pid_ is -1 after a stop or a failed spawn; kill with -1 would signal every process this user
  // may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting until the child is gone lets callers touch the database files next, and leaves no
  // zombie.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}
