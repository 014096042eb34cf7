#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawQuad.h"

namespace web {

using Quad = eng::DrawQuad;

// Collects quads in drawing order, a run for each stretch that shares a texture and a
// blending, and sends them all in one buffer upload at flush: one draw call a run
// (straight alpha; opaque runs written without blending, which costs a software GL less).
class QuadBatch {
 public:
  bool init();
  // The output's size in pixels, for the next quads; a frame's call count starts again.
  void begin(int outputWidth, int outputHeight);
  void add(GLuint texture, const Quad& quad, bool opaque = false);
  void flush();
  unsigned long drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Run {
    GLuint texture;
    bool opaque;
    size_t firstQuad;
    size_t quads;
  };
  void upload();
  void bindVertices() const;

  GLuint program_ = 0;
  GLuint buffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLint position_ = -1, texCoord_ = -1, color_ = -1;
  float width_ = 1, height_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  unsigned long drawCalls_ = 0;
};

}  // namespace web
