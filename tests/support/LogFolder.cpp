/*
 * Directs the engine's log into a file of the temporary directory while the object lives; clearLog
 * detaches it before deleting the file, then attaches it again.
 */
#include "LogFolder.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

LogFolder::LogFolder() { eng::setLogFile(logPath()); }

LogFolder::~LogFolder() { eng::setLogFile(""); }

std::string LogFolder::logPath() const { return (dir_.path() / "log.txt").string(); }

std::string LogFolder::logText() const { return eng::FileUtils::readWholeFile(logPath()).value_or(""); }

void LogFolder::clearLog() {
  eng::setLogFile("");
  std::filesystem::remove(logPath());
  eng::setLogFile(logPath());
}
