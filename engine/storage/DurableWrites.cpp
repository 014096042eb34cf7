#include "engine/storage/DurableWrites.h"

#include <signal.h>

#include "engine/base/EventLog.h"

namespace eng {

DurableWrites& DurableWrites::shared() {
  static DurableWrites instance;
  return instance;
}

void DurableWrites::note(const char* kind) {
  ++count_;
  if (crashAfter_ > 0 && count_ >= crashAfter_) {
    // The event line goes out unbuffered first, so a test sees where the run died.
    EventLog::shared().record("crash", {{"after", count_}, {"kind", kind}});
    raise(SIGKILL);
  }
}

}  // namespace eng
