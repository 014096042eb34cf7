#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

// The sprite frames of one display folder, as a dump names them: every sheet of the folder
// read with the engine's own sheet reader, other names as loose pictures found by file.
// It says where a frame's pixels lie; reading them is the caller's (each has its decoder).
// It needs only the engine, so tools that link no other test support can use it.
class SheetFrames {
 public:
  struct Place {
    std::string path;             // the picture file
    std::optional<eng::Rect> at;  // the frame's pixels in it; none: the whole picture
  };
  // Points the engine's files at `assetRoot`/`folder` ("sd" / "hd") with the dump's content
  // scale and reads the folder's sheets.
  SheetFrames(const std::string& assetRoot, const std::string& folder, float contentScale);

  // Nothing for a name neither a sheet nor a file of the folder has.
  std::optional<Place> locate(const std::string& frame) const;
};
