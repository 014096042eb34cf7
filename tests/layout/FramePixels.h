#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cstdint>

#include "SheetFrames.h"

// The pixels of the sprite frames a dump names, read from an asset folder: sheets with the
// engine's own sheet reader, loose pictures by file. Used to tell a picture's painted parts
// from its clear margins.
class FramePixels {
 public:
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  // `assetRoot` holds the display folders; `folder` is the dump's ("sd" / "hd").
  FramePixels(const std::string& assetRoot, const std::string& folder, float contentScale);
  ~FramePixels();

  // The frame's pixel at (u, v) across it (0..1, top-left origin); false for an unknown frame.
  bool sample(const std::string& frame, float u, float v, Pixel& out);

 private:
  struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // straight alpha, rows from the top
  };
  struct Frame {
    const Image* image = nullptr;
    float x = 0, y = 0, w = 0, h = 0;
  };
  const Frame* find(const std::string& frame);
  const Image* load(const std::string& path);

  SheetFrames sheets_;
  std::map<std::string, std::unique_ptr<Image>> images_;
  std::map<std::string, Frame> frames_;
};
