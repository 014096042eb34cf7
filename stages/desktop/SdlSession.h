#pragma once

#include <string>

namespace desktop {

// SDL's video, events and PNG decoding for as long as the object lives.
class SdlSession {
 public:
  SdlSession() = default;
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // False, with the reason, when there is no display to open a window on.
  bool start(std::string& error);

 private:
  bool sdl_ = false;
  bool image_ = false;
};

}  // namespace desktop
