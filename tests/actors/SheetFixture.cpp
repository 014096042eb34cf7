/*
 * Builds a throwaway asset folder for each test and steps the engine through time. SetUp makes the
 * folder, points the file lookup at it, empties the shared caches and starts an empty scene;
 * loadSheet then writes a PNG header with a matching plist and loads them; run drives the
 * director's main loop. SetUp has to come before loadSheet, which writes into its folder.
 */
#include "SheetFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {
// The plist text below spells out the same 20 in its rectangles and sizes, so the two change
// together.
constexpr int kFrameSize = 20;

void writeBigEndian(std::ofstream& out, unsigned value) {
  const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                        static_cast<char>(value)};
  out.write(bytes, 4);
}

// Only the size is ever read, so the signature and the IHDR chunk are enough.
void writePngHeader(const std::string& path, unsigned width, unsigned height) {
  std::ofstream out(path, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  // The IHDR data length: 4 bytes of width, 4 of height and the 5 written below.
  writeBigEndian(out, 13);
  out.write("IHDR", 4);
  writeBigEndian(out, width);
  writeBigEndian(out, height);
  // The length is passed explicitly because the literal holds zero bytes.
  out.write("\x08\x06\x00\x00\x00", 5);
  writeBigEndian(out, 0);
}

// Frames stand side by side in one row: the first at x 0, the second at 20, the third at 40.
std::string plistFor(const std::vector<std::string>& frames, int width) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  int x = 0;
  for (const std::string& name : frames) {
    xml += "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{20,20}}</string>";
    xml += "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>";
    xml += "<key>sourceSize</key><string>{20,20}</string></dict>\n";
    x += kFrameSize;
  }
  xml += "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>";
  xml += "<key>textureFileName</key><string>sheet.png</string><key>size</key><string>{" + std::to_string(width) +
         ",20}</string></dict>\n</dict>\n</plist>\n";
  return xml;
}
}  // namespace

void SheetFixture::SetUp() {
  char pattern[] = "/tmp/hog_actors_XXXXXX";
  // mkdtemp fills in the X's in place, so the pattern is a writable array and is copied to dir_
  // only afterwards.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  eng::FileUtils::shared().setAssetRoot(dir_);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SpriteFrameCache::shared().removeSpriteFrames();
  eng::AnimationCache::shared().removeAll();
  scene_ = eng::Scene::create();
  eng::Director::shared().runWithScene(scene_);
}

void SheetFixture::TearDown() {
  scene_->removeAllChildren();
  eng::SpriteFrameCache::shared().removeSpriteFrames();
  std::error_code ec;
  // With the error code a failed removal is ignored instead of throwing.
  std::filesystem::remove_all(dir_, ec);
}

void SheetFixture::loadSheet(const std::vector<std::string>& frames) {
  const int width = kFrameSize * static_cast<int>(frames.size());
  writePngHeader(dir_ + "/sheet.png", static_cast<unsigned>(width), kFrameSize);
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // cache reads it.
  std::ofstream(dir_ + "/sheet.plist") << plistFor(frames, width);
  ASSERT_TRUE(eng::SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
}

void SheetFixture::run(double seconds, double step) {
  // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s at 0.05 is ten
  // frames. A time between steps rounds up, so 0.12 s runs three.
  for (double t = 0; t + 1e-9 < seconds; t += step) eng::Director::shared().mainLoop(static_cast<float>(step));
}
