#pragma once

#include "platform/UrlOpener.h"

namespace platform {

// Starts "xdg-open" with the address as its one argument: no shell ever sees it.
class SpawnUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
