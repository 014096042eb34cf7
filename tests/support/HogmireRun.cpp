/*
 * Starts the game binary as a child process, waits for it to end and reads back what it left on
 * disk. Options gathered by with and answers go behind a fixed command line in run. Script,
 * answers, dumps and event log lie in the directory of work_, so output and the event queries have
 * nothing to read until run has finished.
 */
#include "HogmireRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "DumpArchive.h"
#include "EventLines.h"

extern char** environ;

HogmireRun& HogmireRun::with(std::vector<std::string> options) {
  options_.insert(options_.end(), options.begin(), options.end());
  return *this;
}

HogmireRun& HogmireRun::answers(const nlohmann::json& table) {
  const std::string file = (work_.path() / "answers.json").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // child opens it.
  std::ofstream(file) << table.dump();
  return with({"--answers", file});
}

int HogmireRun::run(const std::string& script) {
  const std::string scriptFile = (work_.path() / "script.txt").string();
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args{
      HOGMIRE_BINARY, "--headless", "--assets", HOG_ASSETS_DIR, "--data",
      dataDir_,       "--script",   scriptFile, "--events",     (work_.path() / "events.jsonl").string()};
  args.insert(args.end(), options_.begin(), options_.end());
  // argv borrows the characters of args, so args must stay unchanged until the spawn; the closing
  // null marks the end of the list.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Dump files named in scripts land in the run's own directory.
  posix_spawn_file_actions_addchdir_np(&actions, work_.str().c_str());
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and gives -1 too.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  dumparchive::keepFolder(work_.path());
  return WEXITSTATUS(status);
}

nlohmann::json HogmireRun::output(const std::string& name) const {
  std::ifstream in(work_.path() / name);
  // A missing file gives JSON null; text that does not parse gives a discarded value, not an
  // exception.
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<nlohmann::json> HogmireRun::events() const { return readEventLines(work_.path() / "events.jsonl"); }

std::vector<nlohmann::json> HogmireRun::events(const std::string& type) const { return eventsOfType(events(), type); }

std::vector<std::string> HogmireRun::scenes() const { return fieldOf(events("scene"), "name"); }
