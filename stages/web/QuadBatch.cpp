/*
 * Turns quads into vertices in clip space and draws them with one shader program and a fixed index
 * buffer. init must succeed first, with a GL context current; begin then sets the size that add
 * divides by, add gathers vertices and runs, and flush uploads and draws them. A full batch
 * flushes itself inside add, so GL state such as the scissor box must already be right while quads
 * are being added.
 */
#include "stages/web/QuadBatch.h"

#include <string>

#include "engine/base/Log.h"

namespace web {

namespace {

// Enough for a busy farm in one upload; more simply flushes.
constexpr size_t kMaxQuads = 4096;

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
})";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

// Returns 0 on failure, which GL never gives to a real shader, so init can test the result as a
// flag. The driver's message is cut to fit 512 bytes.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    eng::log("web: shader does not compile: %s", message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool QuadBatch::init() {
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    eng::log("web: shader program does not link");
    return false;
  }
  position_ = glGetAttribLocation(program_, "a_position");
  texCoord_ = glGetAttribLocation(program_, "a_texCoord");
  color_ = glGetAttribLocation(program_, "a_color");
  // The one program and its one sampler: set once, not every draw.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  glGenBuffers(1, &buffer_);
  glGenBuffers(1, &indexBuffer_);
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t i = 0; i < kMaxQuads; ++i) {
    // The highest index is 4096 * 4 - 1 = 16383, which fits 16 bits. Raising kMaxQuads above 16384
    // would make the indices wrap.
    const auto base = static_cast<uint16_t>(i * 4);
    // Two triangles that share the edge between corners 1 and 2; quad 1, for example, gets 4, 5,
    // 6, 6, 5, 7.
    for (const uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + k));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  // Room for the most a flush sends, allocated once and rewritten in place.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  vertices_.reserve(kMaxQuads * 4);
  return true;
}

void QuadBatch::begin(int outputWidth, int outputHeight) {
  // A size of zero or less becomes 1, as add divides by it.
  width_ = static_cast<float>(outputWidth > 0 ? outputWidth : 1);
  height_ = static_cast<float>(outputHeight > 0 ? outputHeight : 1);
  drawCalls_ = 0;
}

void QuadBatch::add(GLuint texture, const Quad& q, bool opaque) {
  // Flushes before the quad's place is worked out: flush empties both lists, so the new quad
  // starts again at 0 with a fresh run.
  if (vertices_.size() >= kMaxQuads * 4) flush();
  const size_t quad = vertices_.size() / 4;
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().opaque != opaque)
    runs_.push_back({texture, opaque, quad, 0});
  ++runs_.back().quads;
  // Corners go left to right, first the v0 row and then the v1 row, the order the index pattern
  // expects.
  const float u[4] = {q.u0, q.u1, q.u0, q.u1};
  const float v[4] = {q.v0, q.v0, q.v1, q.v1};
  for (int i = 0; i < 4; ++i) {
    // Output pixels (y down) to clip space (y up).
    const float x = q.corners[static_cast<size_t>(i)].x / width_ * 2 - 1;
    // At a height of 600, y = 0 gives 1, y = 150 gives 0.5 and y = 600 gives -1.
    const float y = 1 - q.corners[static_cast<size_t>(i)].y / height_ * 2;
    vertices_.push_back({x, y, u[i], v[i], q.r, q.g, q.b, q.a});
  }
}

void QuadBatch::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
}

void QuadBatch::bindVertices() const {
  // Needs buffer_ bound to GL_ARRAY_BUFFER, as upload leaves it: the attribute pointers below are
  // byte offsets into whatever buffer is bound there.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(static_cast<GLuint>(position_));
  glVertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(static_cast<GLuint>(texCoord_));
  glVertexAttribPointer(static_cast<GLuint>(texCoord_), 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(static_cast<GLuint>(color_));
  // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(static_cast<GLuint>(color_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  upload();
  bindVertices();
  for (const Run& run : runs_) {
    // Only switches blending on or off; the blend function is the one the caller has set.
    if (run.opaque)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    // The last argument is a byte offset into the index buffer: a run starting at quad 10 begins
    // at 10 * 6 * 2 = 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(uint16_t)));
    ++drawCalls_;
  }
  vertices_.clear();
  runs_.clear();
}

}  // namespace web
