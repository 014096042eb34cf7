#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pixels.h"
#include "engine/scene/Scene.h"
#include "stages/desktop/SceneRenderer.h"
#include "stages/desktop/SdlSession.h"
#include "stages/desktop/Window.h"

namespace desktoptest {

// One picture of the window, read back from the renderer.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  desktop::Viewport viewport;

  Rgb pixel(int x, int y) const;
  // The pixel under a design point.
  Rgb at(float designX, float designY) const;
};

// A real window (software renderer) over the engine's tree; needs a display, such as Xvfb.
// Its picture: 40 x 20 pixels, the left half red, the right half white.
class RenderFixture : public testing::Test {
 protected:
  static constexpr Rgb kRed{255, 0, 0};
  static constexpr Rgb kWhite{255, 255, 255};
  static constexpr Rgb kBlack{0, 0, 0};

  void SetUp() override;
  void TearDown() override;
  void openWindow(int width, int height);
  Shot render();
  // What the stage draws over the scene before the picture is read (nothing by default).
  virtual void drawOver(const desktop::Viewport&) {}
  const std::string& picture() const { return picture_; }
  const desktop::Window& window() const { return *window_; }
  // A particle file using the picture.
  std::string particleFile(float emissionRate, float size);

  std::shared_ptr<eng::Scene> scene;

 private:
  std::string dir_;
  std::string picture_;
  std::unique_ptr<desktop::SdlSession> sdl_;
  std::unique_ptr<desktop::Window> window_;
  std::unique_ptr<desktop::SceneRenderer> renderer_;
};

}  // namespace desktoptest
