// The headless stage asks for the game's application; a test executable that opens its
// scene by hand compiles this file in (hog_add_test ... STILL_APP) instead of linking
// the platform side's.
#include <memory>

#include "StillApp.h"

std::unique_ptr<eng::AppDelegate> makeApplication() { return std::make_unique<StillApp>(); }
