// Checks a desktop screenshot against the headless stage's dump of the same script: the
// bars are empty, every visible sprite shows its own picture (mirrored, half-turned and
// tinted as the dump says) where its box is, and every visible label leaves text of its
// colour inside its box.
//
//   desktop_screenshot_check SHOT.png HEADLESS_DUMP.json ASSETS_DIR [DESKTOP_DUMP.json]
//
// With the desktop's own dump of the same moment it must equal the headless one. Exit 0
// when everything checks, 1 with one line per fault otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FramePictures.h"
#include "Pixels.h"
#include "stages/desktop/Viewport.h"

namespace {

using desktoptest::FramePictures;
using desktoptest::Picture;
using desktoptest::Rgb;
using nlohmann::json;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py, float margin = 0) const {
    return px >= x - margin && px <= x + w + margin && py >= y - margin && py <= y + h + margin;
  }
};

struct Drawn {
  const json* node;
  Box box;
  int opacity = 255;  // as drawn: menus and buttons fade their pictures with them
  // Sprites: how the dump says their picture is read (bit 0: mirrored x, bit 1: upside down);
  // -1 when it cannot be read from the box (turned, or not the picture's shape).
  int orientation = -1;
  bool verified = false;  // found drawn as the dump says
};

Box boxOf(const json& node) {
  const json& b = node.at("box");
  return {b.at("x").get<float>(), b.at("y").get<float>(), b.at("width").get<float>(), b.at("height").get<float>()};
}

// Drawing order: children below zero z, the node, then the other children.
void flatten(const json& node, std::vector<Drawn>& out, int inherited = 255) {
  const int opacity = (node.at("opacity").get<int>() * inherited + 127) / 255;
  const std::string kind = node.at("kind");
  const int forChildren = kind == "menu" || kind == "menu_item" ? opacity : 255;
  const json& children = node.at("children");
  size_t i = 0;
  for (; i < children.size() && children[i].at("z").get<int>() < 0; ++i) flatten(children[i], out, forChildren);
  out.push_back({&node, boxOf(node), opacity});
  for (; i < children.size(); ++i) flatten(children[i], out, forChildren);
}

bool shows(const Drawn& d) { return d.node->at("visible").get<bool>() && d.opacity > 0; }

class Checker {
 public:
  Checker(const Picture& shot, const json& dump, FramePictures& frames)
      : shot_(shot),
        dump_(dump),
        frames_(frames),
        viewport_({dump.at("design_size").at("width").get<float>(), dump.at("design_size").at("height").get<float>()},
                  shot.width, shot.height) {
    for (const json& node : dump.at("nodes")) flatten(node, drawn_);
    for (Drawn& d : drawn_) {
      if (d.node->at("kind") == "sprite") d.orientation = orientationOf(d);
    }
  }

  int run() {
    checkBars();
    for (size_t i = 0; i < drawn_.size(); ++i) {
      const std::string kind = drawn_[i].node->at("kind");
      if (!shows(drawn_[i])) continue;
      if (kind == "sprite") checkSprite(i);
      if (kind == "label") checkLabel(i);
    }
    std::printf("checked %d sprites and %d labels (%d left unchecked: covered, see-through or turned); %d faults\n",
                spritesChecked_, labelsChecked_, unchecked_, faults_);
    if (spritesChecked_ == 0) fault("no sprite could be checked");
    return faults_ == 0 ? 0 : 1;
  }

 private:
  Rgb pixelAt(float designX, float designY) const {
    const eng::Vec2 p = viewport_.toPixel({designX, designY});
    int alpha = 0;
    Rgb c;
    shot_.at(static_cast<int>(p.x), static_cast<int>(p.y), c, alpha);
    return c;
  }

  void fault(const std::string& what) {
    std::printf("FAULT: %s\n", what.c_str());
    ++faults_;
  }

  static std::string name(const json& node) {
    std::string n = node.at("kind").get<std::string>() + " tag " + std::to_string(node.at("tag").get<int>());
    if (node.contains("frame")) n += " '" + node.at("frame").get<std::string>() + "'";
    if (node.contains("text")) n += " '" + node.at("text").get<std::string>() + "'";
    return n;
  }

  static Rgb colourOf(const json& node, const Rgb& otherwise) {
    if (!node.contains("color")) return otherwise;
    const json& c = node.at("color");
    return {c[0].get<int>(), c[1].get<int>(), c[2].get<int>()};
  }

  // Nothing is drawn on the bars.
  void checkBars() {
    int stray = 0;
    for (int y = 0; y < shot_.height; ++y) {
      for (int x = 0; x < shot_.width; ++x) {
        const eng::Vec2 p{x + 0.5f, y + 0.5f};
        const bool nearArea = p.x > viewport_.left() - 1 && p.x < viewport_.left() + viewport_.width() + 1 &&
                              p.y > viewport_.top() - 1 && p.y < viewport_.top() + viewport_.height() + 1;
        if (nearArea) continue;
        Rgb c;
        int alpha = 0;
        shot_.at(x, y, c, alpha);
        if (!desktoptest::near(c, {0, 0, 0}, 0)) ++stray;
      }
    }
    if (stray > 0) fault(std::to_string(stray) + " pixels drawn on the bars");
  }

  int orientationOf(const Drawn& d) {
    const json& node = *d.node;
    const float aspect = frames_.aspect(node.value("frame", ""));
    // A turned sprite's box is not its picture's shape; its samples would not line up.
    if (aspect <= 0 || d.box.w < 1 || d.box.h < 1 || std::fabs(d.box.w / d.box.h - aspect) > 0.03f * aspect) return -1;
    const float turn = std::fmod(std::fmod(node.value("rotation", 0.0f), 360.0f) + 360.0f, 360.0f);
    if (turn != 0 && turn != 180) return -1;
    return (node.value("flipped_x", false) ? 1 : 0) ^ (turn == 180 ? 3 : 0);
  }

  // The sprite's own pixel (tinted) at a design point inside its box.
  bool pictureAt(const Drawn& d, float x, float y, Rgb& rgb, int& alpha) {
    if (d.orientation < 0) return false;
    const float u = (x - d.box.x) / d.box.w, v = 1 - (y - d.box.y) / d.box.h;
    if (!frames_.sample(d.node->at("frame"), (d.orientation & 1) ? 1 - u : u, (d.orientation & 2) ? 1 - v : v, rgb,
                        alpha)) {
      return false;
    }
    const Rgb tint = colourOf(*d.node, {255, 255, 255});
    rgb = {rgb.r * tint.r / 255, rgb.g * tint.g / 255, rgb.b * tint.b / 255};
    return true;
  }

  // Drawn after node i over the point: then the point says nothing about node i. A later
  // picture covers only where it is not fully transparent (near edges included).
  bool covered(size_t i, float x, float y) {
    for (size_t j = i + 1; j < drawn_.size(); ++j) {
      const Drawn& d = drawn_[j];
      const std::string kind = d.node->at("kind");
      if ((kind != "sprite" && kind != "label") || !shows(d) || !d.box.contains(x, y, 1)) continue;
      if (kind == "label") return true;
      for (const float dx : {-1.0f, 0.0f, 1.0f}) {
        for (const float dy : {-1.0f, 0.0f, 1.0f}) {
          Rgb rgb;
          int alpha = 255;
          const float px = std::clamp(x + dx, d.box.x, d.box.x + d.box.w);
          const float py = std::clamp(y + dy, d.box.y, d.box.y + d.box.h);
          if (!pictureAt(d, px, py, rgb, alpha) || alpha > 0) return true;
        }
      }
    }
    return false;
  }

  // A flat, opaque spot of the frame, where smoothing cannot change the colour.
  bool flatSample(const std::string& frame, float u, float v, Rgb& rgb) {
    int alpha = 0;
    if (!frames_.sample(frame, u, v, rgb, alpha) || alpha < 255) return false;
    for (const float du : {-0.02f, 0.02f}) {
      for (const float dv : {-0.02f, 0.02f}) {
        Rgb other;
        if (!frames_.sample(frame, u + du, v + dv, other, alpha) || alpha < 255 || !desktoptest::near(other, rgb, 24))
          return false;
      }
    }
    return true;
  }

  void checkSprite(size_t i) {
    Drawn& d = drawn_[i];
    const json& node = *d.node;
    const std::string frame = node.value("frame", "");
    if (frames_.aspect(frame) <= 0) {
      fault(name(node) + ": its picture is not in the assets");
      return;
    }
    if (d.orientation < 0 || d.box.w < 4 || d.box.h < 4 || d.opacity < 255) {
      ++unchecked_;
      return;
    }
    const Rgb tint = colourOf(node, {255, 255, 255});
    int matched = 0, eligible = 0;
    for (int gy = 1; gy <= 9; ++gy) {
      for (int gx = 1; gx <= 9; ++gx) {
        const float u = gx / 10.0f, v = gy / 10.0f;
        const float x = d.box.x + u * d.box.w, y = d.box.y + (1 - v) * d.box.h;
        if (covered(i, x, y)) continue;
        Rgb expected;
        if (!flatSample(frame, (d.orientation & 1) ? 1 - u : u, (d.orientation & 2) ? 1 - v : v, expected)) continue;
        expected = {expected.r * tint.r / 255, expected.g * tint.g / 255, expected.b * tint.b / 255};
        ++eligible;
        if (desktoptest::near(pixelAt(x, y), expected, 48)) ++matched;
      }
    }
    if (eligible < 4) {
      ++unchecked_;
      return;
    }
    ++spritesChecked_;
    d.verified = matched * 4 >= eligible * 3;
    if (!d.verified) fault(name(node) + ": its picture is not where the dump puts it");
    if (std::getenv("HOG_CHECK_VERBOSE")) std::printf("%s: %d of %d samples\n", name(node).c_str(), matched, eligible);
  }

  // What is under a point before node i draws, when the earlier sprites there were checked.
  bool background(size_t i, float x, float y, Rgb& rgb) {
    for (size_t j = i; j-- > 0;) {
      const Drawn& d = drawn_[j];
      if (!shows(d) || !d.box.contains(x, y)) continue;
      int alpha = 0;
      if (!d.verified || !pictureAt(d, x, y, rgb, alpha)) return false;
      if (alpha == 255) return true;
      if (alpha > 0) return false;  // see-through: a mix we do not work out
    }
    return false;
  }

  void checkLabel(size_t i) {
    const json& node = *drawn_[i].node;
    const Box& box = drawn_[i].box;
    if (node.value("text", "").empty() || box.w < 2 || box.h < 2 || drawn_[i].opacity < 255) return;
    const Rgb colour = colourOf(node, {255, 255, 255});
    const float step = 1 / viewport_.scale();
    int pixels = 0, ink = 0;
    for (float y = box.y + step / 2; y < box.y + box.h; y += step) {
      for (float x = box.x + step / 2; x < box.x + box.w; x += step) {
        if (covered(i, x, y)) continue;
        ++pixels;
        Rgb under;
        const bool known = background(i, x, y, under);
        // Text of the background's own colour would prove nothing.
        if (desktoptest::near(pixelAt(x, y), colour, 60) && !(known && desktoptest::near(under, colour, 60))) ++ink;
      }
    }
    if (pixels < 4) {
      ++unchecked_;
      return;
    }
    ++labelsChecked_;
    if (ink < std::max(3, pixels / 100)) {
      fault(name(node) + ": no text of its colour in its box (" + std::to_string(ink) + " of " +
            std::to_string(pixels) + " pixels)");
    }
  }

  const Picture& shot_;
  const json& dump_;
  FramePictures& frames_;
  desktop::Viewport viewport_;
  std::vector<Drawn> drawn_;
  int spritesChecked_ = 0, labelsChecked_ = 0, unchecked_ = 0, faults_ = 0;
};

bool readJson(const char* path, json& out) {
  std::ifstream in(path);
  if (!in) return false;
  out = json::parse(in, nullptr, false);
  return !out.is_discarded();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s SHOT.png HEADLESS_DUMP.json ASSETS_DIR [DESKTOP_DUMP.json]\n", argv[0]);
    return 2;
  }
  Picture shot;
  if (!desktoptest::readPicture(argv[1], shot)) {
    std::fprintf(stderr, "cannot read the screenshot %s: %s\n", argv[1], IMG_GetError());
    return 2;
  }
  json dump;
  if (!readJson(argv[2], dump) || !dump.contains("nodes")) {
    std::fprintf(stderr, "cannot read the dump %s\n", argv[2]);
    return 2;
  }
  int faults = 0;
  if (argc == 5) {
    json desktopDump;
    if (!readJson(argv[4], desktopDump)) {
      std::fprintf(stderr, "cannot read the dump %s\n", argv[4]);
      return 2;
    }
    if (desktopDump != dump) {
      std::printf("FAULT: the desktop stage's dump differs from the headless stage's\n");
      ++faults;
    }
  }
  FramePictures frames(argv[3], dump.at("asset_folder").get<std::string>(), dump.at("content_scale").get<float>());
  return Checker(shot, dump, frames).run() == 0 && faults == 0 ? 0 : 1;
}
