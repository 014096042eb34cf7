#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/label/TextLayout.h"
#include "engine/render/DrawQuad.h"

namespace eng {
class Texture;
}

namespace web {

// Pictures as GL textures. A picture is fetched and decoded by the browser the first time a
// scene draws it (cached by the browser after that); until it arrives it is not drawn.
class TextureBank {
 public:
  // The texture, or 0 while it is still on its way (or could not be had). A sheet may come
  // as its start-up cut first: then only the frames the cut holds are there (shows()).
  GLuint picture(eng::Texture& texture);
  // Whether the texture returned by picture() holds everything the quad shows.
  static bool shows(const eng::Texture& texture, const eng::DrawQuad& quad);
  // The part of a picture asked for by picture() that is not fully clear (0..1, as texture
  // coordinates): all of it, unless the packager found it mostly clear.
  static eng::Rect inkedPart(const eng::Texture& texture);
  // Every texel of the picture fully opaque (the packager's finding).
  static bool isOpaque(const eng::Texture& texture);
  // What the texture holds as of the last picture() (its state below): another value once
  // the page writes it anew, as a whole sheet over its start-up cut.
  static int holding(const eng::Texture& texture);
  // Pictures asked for and not arrived yet (as of the last frame's end).
  int loading() const { return static_cast<int>(pending_.size()); }

  // A label's text at pixelsPerPoint, kept while drawn in the last few frames.
  GLuint label(const eng::TextStyle& style, const eng::Size& box, float pixelsPerPoint);
  void endFrame();

 private:
  struct LabelKey {
    eng::TextStyle style;
    int boxWidth, boxHeight, scaleStep;
    bool operator<(const LabelKey& o) const;
  };
  struct LabelEntry {
    GLuint texture;
    unsigned long lastUsed;
  };
  static constexpr unsigned long kKeepFrames = 120;

  // A picture's texture; state as the page reports it: 0 on its way, 1 whole, 2 its
  // start-up cut with the whole on its way, 3 the cut for good, -1 failed.
  struct Picture {
    GLuint texture = 0;
    int state = 0;
    eng::Rect inked{0, 0, 1, 1};
    std::vector<eng::Rect> cut;  // the frames of the cut, as texture coordinates
    std::string url;
    eng::Size pixels;
    bool opaque = false;
    int poll();
    bool onItsWay() const { return state == 0 || state == 2; }
    ~Picture();
  };

  std::map<LabelKey, LabelEntry> labels_;
  unsigned long frame_ = 0;
  std::vector<std::weak_ptr<Picture>> pending_;
};

// The address a picture or sound is fetched from: its path in the packaged folder, relative
// to the page.
std::string assetUrl(const std::string& path);

}  // namespace web
