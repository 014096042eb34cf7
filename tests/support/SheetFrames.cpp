/*
 * Reads the sheets of one folder into the shared frame cache, then looks names up there first and
 * among loose files second. Cache and search paths belong to the process, so setting them
 * elsewhere changes what locate finds.
 */
#include "SheetFrames.h"

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

SheetFrames::SheetFrames(const std::string& assetRoot, const std::string& folder, float contentScale) {
  eng::FileUtils::shared().setAssetRoot(assetRoot);
  eng::FileUtils::shared().setSearchPaths({folder});
  eng::Director::shared().setContentScaleFactor(contentScale);
  // With an error code, a folder that cannot be opened gives no entries instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetRoot) / folder, ec)) {
    // Particle files are plists too; the sheet reader turns them down.
    if (entry.path().extension() == ".plist")
      eng::SpriteFrameCache::shared().addSpriteFramesWithFile(entry.path().filename());
  }
}

std::optional<SheetFrames::Place> SheetFrames::locate(const std::string& frame) const {
  if (const auto sheetFrame = eng::SpriteFrameCache::shared().getSpriteFrameByName(frame))
    return Place{sheetFrame->getTexture()->getPath(), sheetFrame->getPixelRect()};
  // An empty path means that no file was found either.
  if (std::string path = eng::FileUtils::shared().fullPathForFilename(frame); !path.empty())
    return Place{std::move(path), std::nullopt};
  return std::nullopt;
}
