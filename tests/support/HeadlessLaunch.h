#pragma once

#include <string>
#include <vector>

#include "engine/stage/StageSetup.h"
#include "shell/DisplaySet.h"

// Setting up the engine in this process as the headless stage would, one test at a time.

// The options of a headless device in this process: its data folder, the built assets,
// the language ("en" or "ja") and the OS version it reports.
eng::LaunchOptions headlessOptions(const std::string& dataDir, const std::string& language,
                                   const std::string& osVersion = "4.1");
// Drops the scenes and sprite frames an earlier test left in the shared engine.
void clearEngine();
// Prepares the device (folders, settings, event log) for these options; throws with the
// stage's own text when it cannot.
void prepareHeadless(const eng::LaunchOptions& options);
// The display set of that OS version, applied to the director and the search paths.
DisplaySet useDisplaySet(const std::string& osVersion);
// Loads the sprite sheets the start-up scene leaves loaded for the main scenes; the
// names of those that did not load.
std::vector<std::string> loadMainSheets(bool japanese);
