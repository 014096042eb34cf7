/*
 * Finds picture files and makes one shared Texture per full path, reading just the first 24 bytes
 * of a PNG for its size. The map holds a strong reference, so a texture stays until removeAll() at
 * least.
 */
#include "engine/sprite/TextureCache.h"

#include <cstring>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {
// PNG stores its integers with the highest byte first; building the value by shifts works on any
// host byte order. Bytes 0, 0, 1, 44 give 256 + 44 = 300.
uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

std::optional<PixelSize> readPngSize(const std::string& path) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
  unsigned char header[24];
  std::ifstream in(path, std::ios::binary);
  // Fails for a file that cannot be opened as well as for one shorter than the header.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t width = bigEndian32(header + 16);
  const uint32_t height = bigEndian32(header + 20);
  // Sides from 1 to 65536 are accepted, which also keeps the conversion to int in range.
  if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

TextureCache& TextureCache::shared() {
  static TextureCache instance;
  return instance;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
  const std::string path = FileUtils::shared().fullPathForFilename(name);
  if (path.empty()) return nullptr;
  // The key is the resolved path, so two names that lead to the same file share one texture.
  if (const auto found = textures_.find(path); found != textures_.end()) return found->second;
  const auto size = readPngSize(path);
  // A failure is not remembered, so the next request for this path reads the file again.
  if (!size) {
    log("not a PNG picture: %s", path.c_str());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(path, size->width, size->height);
  textures_.emplace(path, texture);
  return texture;
}

}  // namespace eng
