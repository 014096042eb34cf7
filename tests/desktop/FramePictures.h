#pragma once

#include <map>
#include <memory>
#include <string>

#include <cstdint>
#include <vector>

#include "Pixels.h"
#include "SheetFrames.h"

namespace desktoptest {

// Decoded pixels of an image file.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Straight RGBA at a pixel, clamped to the picture.
  void at(int x, int y, Rgb& rgb, int& alpha) const;
};

// Decodes a PNG (or any picture SDL_image reads); false when it cannot.
bool readPicture(const std::string& path, Picture& out);

// The pixels of every sprite frame of an asset folder, looked up by frame name as the dump
// names them: sheets are read with the engine's own sheet reader, loose pictures by file.
class FramePictures {
 public:
  // The asset root and the display folder ("sd" / "hd") the dump was made with.
  FramePictures(const std::string& assetRoot, const std::string& folder, float contentScale);

  // The frame's pixel at (u, v) across it (0..1, top-left origin); false when unknown.
  bool sample(const std::string& frame, float u, float v, Rgb& rgb, int& alpha);
  // Width / height of the frame in pixels; 0 when unknown.
  float aspect(const std::string& frame);

 private:
  struct Frame {
    const Picture* picture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;
  };
  const Frame* find(const std::string& frame);
  const Picture* load(const std::string& path);

  SheetFrames sheets_;
  std::map<std::string, std::unique_ptr<Picture>> pictures_;
  std::map<std::string, Frame> frames_;
};

}  // namespace desktoptest
