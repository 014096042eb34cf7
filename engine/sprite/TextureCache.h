#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/sprite/Texture.h"

namespace eng {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Reads the pixel size from a PNG file's header; nothing when it is not a PNG.
std::optional<PixelSize> readPngSize(const std::string& path);

// Textures by full path, made once.
class TextureCache {
 public:
  static TextureCache& shared();
  // By asset name or full path; nullptr when the file is missing or not a PNG.
  std::shared_ptr<Texture> addImage(const std::string& name);
  void removeAll() { textures_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
