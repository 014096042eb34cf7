/*
 * Loads sprite sheets into one process-wide map of frames by name. A load finds and parses the
 * plist, picks out the frame table and texture name, gets the texture from TextureCache, and
 * checks each rectangle against the texture's size. The map is changed only after all of that has
 * succeeded, so a failed load leaves the earlier frames untouched.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/sprite/PlistReader.h"
#include "engine/sprite/TextureCache.h"

namespace eng {
namespace {

using FrameList = std::vector<std::shared_ptr<SpriteFrame>>;

// Builds the frames in a list of its own and gives up at the first bad entry, so the caller gets
// all frames of the sheet or none.
std::optional<FrameList> readFrames(const nlohmann::json& frames, const std::shared_ptr<Texture>& texture,
                                    std::string& error) {
  FrameList list;
  for (const auto& [name, entry] : frames.items()) {
    // An entry that is not an object is treated like one without the field: both give end(), which
    // the next line tests before using the iterator.
    const auto frame = entry.is_object() ? entry.find("frame") : entry.end();
    if (frame == entry.end() || !frame->is_string()) {
      error = "frame '" + name + "' has no rectangle";
      return std::nullopt;
    }
    const auto r = parsePlistNumbers(frame->get<std::string>(), 4);
    // The rectangle must have a positive size and lie within the texture; touching the edge is
    // allowed. In a texture 64 pixels wide, x 60 with width 4 passes and width 5 fails.
    const bool inside = r && (*r)[0] >= 0 && (*r)[1] >= 0 && (*r)[2] > 0 && (*r)[3] > 0 &&
                        (*r)[0] + (*r)[2] <= static_cast<float>(texture->getPixelsWide()) &&
                        (*r)[1] + (*r)[3] <= static_cast<float>(texture->getPixelsHigh());
    if (!inside) {
      error = "frame '" + name + "' has a bad rectangle";
      return std::nullopt;
    }
    list.push_back(std::make_shared<SpriteFrame>(name, texture, Rect((*r)[0], (*r)[1], (*r)[2], (*r)[3])));
  }
  return list;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
  static SpriteFrameCache instance;
  return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  const std::string path = FileUtils::shared().fullPathForFilename(plistName);
  // An empty path means the name was not found, so no read is tried and both failures share one
  // message.
  const auto text = path.empty() ? std::nullopt : FileUtils::readWholeFile(path);
  if (!text) {
    log("sprite sheet not found: %s", plistName.c_str());
    return false;
  }
  std::string error;
  const auto plist = parsePlist(*text, error);
  // Points into the parsed plist, which must therefore stay alive until readFrames() is done.
  const nlohmann::json* frames = nullptr;
  std::string textureName;
  if (plist && plist->is_object()) {
    if (plist->contains("frames") && (*plist)["frames"].is_object()) frames = &(*plist)["frames"];
    const auto& meta = plist->value("metadata", nlohmann::json::object());
    if (meta.is_object() && meta.contains("textureFileName") && meta["textureFileName"].is_string()) {
      textureName = meta["textureFileName"].get<std::string>();
    }
  }
  if (!frames || textureName.empty()) {
    // The error text is empty when the plist parsed well but lacks the frame table or the texture
    // name, hence the fallback message.
    log("sprite sheet %s is malformed: %s", path.c_str(), error.empty() ? "no frames or texture" : error.c_str());
    return false;
  }
  // The texture name is taken relative to the sheet's own folder, not the search paths: "ui.png"
  // named by art/ui.plist means art/ui.png. It is made absolute before TextureCache looks it up.
  const std::string texturePath =
      std::filesystem::absolute(std::filesystem::path(path).parent_path() / textureName).string();
  const auto texture = TextureCache::shared().addImage(texturePath);
  if (!texture) {
    log("sprite sheet %s: texture %s missing", path.c_str(), textureName.c_str());
    return false;
  }
  const auto list = readFrames(*frames, texture, error);
  if (!list) {
    log("sprite sheet %s is malformed: %s", path.c_str(), error.c_str());
    return false;
  }
  // A frame of the same name is replaced in the map, while sprites already showing the old one
  // keep it through their shared pointer.
  for (const auto& frame : *list) frames_[frame->getName()] = frame;
  // Loading a sheet again refreshes its frames but lists its path only once.
  if (std::find(loadedSheets_.begin(), loadedSheets_.end(), path) == loadedSheets_.end()) loadedSheets_.push_back(path);
  return true;
}

void SpriteFrameCache::addSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) {
  if (frame) frames_[frame->getName()] = frame;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second;
}

}  // namespace eng
