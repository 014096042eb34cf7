/*
 * Prepares the process-wide services from the launch options before a stage starts. A failure
 * stops at that step, and what was set up before it stays in place.
 */
#include "engine/stage/StageSetup.h"

#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace eng {

bool prepareDevice(const LaunchOptions& options, bool virtualTime, std::string& error) {
  // Drops any earlier shift or virtual time, so realNow is the true time.
  DeviceClock::useRealTime();
  const double realNow = DeviceClock::now();
  double start = realNow;
  if (!options.clock.empty()) {
    const auto parsed = parseLocalDateTime(options.clock);
    if (!parsed) {
      error = "bad --clock '" + options.clock + "'";
      return false;
    }
    start = *parsed;
  }
  if (virtualTime) {
    DeviceClock::useVirtualTime(start);
  } else {
    // With real time 1000 and a requested start of 4600 the shift is 3600; without a requested
    // clock it is 0.
    DeviceClock::useRealTime(start - realNow);
  }
  FileUtils& files = FileUtils::shared();
  files.setAssetRoot(options.assetsDir);
  files.setWritablePath(options.dataDir);
  SettingsStore::shared().open(files.getWritablePath());
  if (!options.eventsFile.empty() && !EventLog::shared().open(options.eventsFile)) {
    error = "cannot open the event log " + options.eventsFile;
    return false;
  }
  Application::shared().setCurrentLanguage(Application::languageFromName(options.language));
  LaunchOptions::setCurrent(options);
  return true;
}

}  // namespace eng
