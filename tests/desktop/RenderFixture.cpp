/*
 * Opens a real SDL window for a test, draws the scene into it and reads the result back as a Shot
 * whose pixels can be checked by window pixel or design point. SetUp builds the parts in order:
 * SDL session, picture file, director, scene, window; TearDown takes them down so that nothing
 * outlives what it was made from. Tests may call openWindow again for another size, and the next
 * render uses the new window.
 */
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace desktoptest {

Rgb Shot::pixel(int x, int y) const {
  // Outside the window every channel is -1, a value no stored byte can give.
  if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Rgb Shot::at(float designX, float designY) const {
  const eng::Vec2 p = viewport.toPixel({designX, designY});
  return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

void RenderFixture::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
  // The same pixels on every machine.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The session comes before any surface or window and is released last.
  sdl_ = std::make_unique<desktop::SdlSession>();
  std::string error;
  ASSERT_TRUE(sdl_->start(error)) << error;

  dir_ = testing::TempDir() + "desktop_render_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir_);
  picture_ = dir_ + "/halves.png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  const SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, picture_.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);

  // The director is shared by all tests in the process, so state left by an earlier one is cleared
  // before the scene is created.
  eng::Director::shared().reset();
  eng::Director::shared().setDesignResolutionSize(320, 480);
  eng::Director::shared().setContentScaleFactor(1);
  scene = eng::Scene::create();
  openWindow(320, 480);
}

void RenderFixture::TearDown() {
  scene.reset();
  renderer_.reset();
  window_.reset();
  sdl_.reset();
  // TearDown also runs after a skipped SetUp; the folder name is still empty then and nothing is
  // deleted.
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

void RenderFixture::openWindow(int width, int height) {
  // The scene renderer was built on the old window's SDL renderer, so it has to go before that
  // window is replaced.
  renderer_.reset();
  window_ = std::make_unique<desktop::Window>();
  std::string error;
  ASSERT_TRUE(window_->open("render test", width, height, error)) << error;
  SDL_ShowWindow(window_->window());
  renderer_ = std::make_unique<desktop::SceneRenderer>(window_->renderer());
}

Shot RenderFixture::render() {
  Shot shot;
  shot.viewport = window_->viewport(eng::Director::shared().getDesignResolutionSize());
  renderer_->draw(scene.get(), shot.viewport);
  drawOver(shot.viewport);
  std::string error;
  // Read before present, because SDL does not keep the back buffer's contents after it. A failure
  // is only recorded, as a fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(window_->readPixels(shot.rgba, shot.width, shot.height, error)) << error;
  window_->present();
  return shot;
}

// Writes an emitter that is easy to predict: its particles have no speed, keep one size and live
// 100 seconds, so they stay in place during a test. The texture is named without a folder because
// the picture lies beside this file. Each call overwrites the file of the previous one.
std::string RenderFixture::particleFile(float emissionRate, float size) {
  const std::string path = dir_ + "/spark.plist";
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
      << "<key>textureFileName</key><string>halves.png</string>\n"
      << "<key>maxParticles</key><integer>50</integer>\n"
      << "<key>duration</key><real>-1</real>\n"
      << "<key>emissionRate</key><real>" << emissionRate << "</real>\n"
      << "<key>particleLifespan</key><real>100</real>\n"
      << "<key>speed</key><real>0</real>\n"
      << "<key>startParticleSize</key><real>" << size << "</real>\n"
      << "<key>finishParticleSize</key><real>" << size << "</real>\n"
      << "<key>finishColorAlpha</key><real>1</real>\n"
      << "</dict></plist>\n";
  return path;
}

}  // namespace desktoptest
