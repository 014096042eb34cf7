#pragma once

#include "engine/app/LaunchOptions.h"

// Each stage runs the whole application and returns the process exit code.
int runHeadlessStage(const eng::LaunchOptions& options);
// Defined by the desktop stage when it is built.
int runDesktopStage(const eng::LaunchOptions& options);
