#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

namespace eng {

// What every stage does before the application launches: the device clock (virtual for the
// headless stage, real time shifted to --clock for a window), the asset root, the writable
// directory with its settings store, the event log and the device language. False, with the
// reason, when an option cannot be honoured.
bool prepareDevice(const LaunchOptions& options, bool virtualTime, std::string& error);

}  // namespace eng
