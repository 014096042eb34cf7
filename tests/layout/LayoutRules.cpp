/*
 * Judges one scene dump and returns its faults as lines of text. The items are taken in drawing
 * order, so a higher index lies on top, and questions of covering are settled by sampling painted
 * pixels instead of comparing boxes. check() first goes through the items one by one and gathers
 * the labels a player can see; overlaps, the frames behind those labels, call-outs and ticks are
 * judged afterwards, because they need that finished list. The separate checks append to
 * findings_, which check() empties at its start.
 */
#include "LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Alpha from which a pixel counts as painted, about half; soft shadows and faint rims below it
// cover nothing.
constexpr int kOpaque = 128;
// Sample points across a rectangle: about one every 1.5 points, at least three a side.
std::vector<eng::Vec2> samplesOf(const eng::Rect& r) {
  // Points lie at cell centres, so none falls on the rectangle's edge. A 60 by 12 label gives 40
  // by 8, 320 points; an empty rectangle still gives nine.
  const int nx = std::max(3, static_cast<int>(std::ceil(r.size.width / 1.5f)));
  const int ny = std::max(3, static_cast<int>(std::ceil(r.size.height / 1.5f)));
  std::vector<eng::Vec2> out;
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x)
      out.push_back({r.minX() + (x + 0.5f) * r.size.width / nx, r.minY() + (y + 0.5f) * r.size.height / ny});
  return out;
}

// Points just inside the rectangle's edges, where text meets a frame's border.
std::vector<eng::Vec2> edgeOf(const eng::Rect& r) {
  std::vector<eng::Vec2> out;
  const int nx = std::max(2, static_cast<int>(std::ceil(r.size.width / 1.5f)));
  const int ny = std::max(2, static_cast<int>(std::ceil(r.size.height / 1.5f)));
  for (int x = 0; x <= nx; ++x) {
    const float px = r.minX() + x * r.size.width / nx;
    out.push_back({px, r.minY()});
    out.push_back({px, r.maxY()});
  }
  // The corners were added by the loop above, so the sides leave them out. A 30 by 12 rectangle
  // gives 2 * 21 + 2 * 7 = 56 points.
  for (int y = 1; y < ny; ++y) {
    const float py = r.minY() + y * r.size.height / ny;
    out.push_back({r.minX(), py});
    out.push_back({r.maxX(), py});
  }
  return out;
}

eng::Rect shrunk(const eng::Rect& r, float by) {
  return {r.minX() + by, r.minY() + by, std::max(0.0f, r.size.width - 2 * by), std::max(0.0f, r.size.height - 2 * by)};
}

float overlapArea(const eng::Rect& a, const eng::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > 0 && h > 0 ? w * h : 0;
}

std::string rectText(const eng::Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.1f,%.1f - %.1f,%.1f]", r.minX(), r.minY(), r.maxX(), r.maxY());
  return text;
}

// Runs from 0 to 765 and ignores alpha. Against the limit of 150 used below, white and a grey of
// 205 still count as one colour (150), while a grey of 204 does not (153).
int colourDistance(const FramePixels::Pixel& a, const FramePixels::Pixel& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

bool isStar(const SceneItem& item) { return item.isPicture() && item.frame.rfind("star_", 0) == 0; }
bool isPointer(const SceneItem& item) { return item.isPicture() && item.frame == "arrowtutorial.png"; }
// A close button sits on its title bar's corner on purpose.
bool isCloseButton(const SceneItem& item) { return item.frame.rfind("closebutton", 0) == 0; }
bool isBubble(const SceneItem& item) { return item.isPicture() && item.frame.rfind("fukidashi", 0) == 0; }

const std::string kTick = "✓", kBox = "□";
bool isTick(const SceneItem& item) { return item.isLabel() && item.text == kTick; }

}  // namespace

std::string LayoutRules::where(int i) const {
  const SceneItem& item = s_.items[static_cast<size_t>(i)];
  return item.name() + " (tags " + item.path + ")";
}

bool LayoutRules::isAncestor(int maybeAncestor, int of) const {
  const auto& a = s_.items[static_cast<size_t>(of)].ancestors;
  return std::find(a.begin(), a.end(), maybeAncestor) != a.end();
}

// Returns 0 outside the box and 255 where the pixels cannot be known, which treats the picture as
// solid there. `colour` is written only when a pixel was really read, so callers see their own
// default otherwise.
int LayoutRules::alphaAt(const SceneItem& picture, const eng::Vec2& world, FramePixels::Pixel* colour) {
  const eng::Rect& b = picture.box;
  if (b.size.width <= 0 || b.size.height <= 0 || !b.containsPoint(world)) return 0;
  float u = (world.x - b.minX()) / b.size.width;
  // The scene's y grows upward and the picture's rows run downward, hence the flip. In a box from
  // (100,40) to (200,60) the point (125,55) gives u = 0.25 and v = 0.25; turned over, both become
  // 0.75.
  float v = (b.maxY() - world.y) / b.size.height;
  const float turn = std::fmod(std::fabs(picture.rotation), 360.0f);
  if (std::fabs(turn - 180) < 1) {
    u = 1 - u;
    v = 1 - v;
  } else if (turn > 1 && turn < 359) {
    return 255;  // a picture at a slant: its box is all that is known
  }
  if (picture.flipped) u = 1 - u;
  FramePixels::Pixel p;
  // Held below 1 so that the right and bottom edges stay within the frame and do not read its
  // neighbour on the sheet.
  if (!pixels_.sample(picture.frame, std::clamp(u, 0.0f, 0.999f), std::clamp(v, 0.0f, 0.999f), p)) return 255;
  if (colour) *colour = p;
  return p.a;
}

// A picture this large is a layer (a popup, a panel) over everything before it: what it
// covers is hidden under it, not spoilt by it.
bool LayoutRules::isLayer(const SceneItem& p) const {
  return p.box.size.width * p.box.size.height >= 0.2f * s_.screen.width * s_.screen.height;
}

// Looks only at items drawn after `i`, leaving out its own ancestors. A point under several
// pictures is counted once, so the share stays within 0 to 1. `single` receives the one picture
// that covers anything, or -1 when there is none or more than one.
float LayoutRules::coveredShare(int i, const eng::Rect& r, int* single, bool layersOnly) {
  const auto points = samplesOf(r);
  std::vector<bool> under(points.size(), false);
  int only = -1;
  bool several = false;
  for (size_t j = static_cast<size_t>(i) + 1; j < s_.items.size(); ++j) {
    const SceneItem& p = s_.items[j];
    if (!p.shown || !p.isPicture() || !p.box.intersectsRect(r) || isAncestor(static_cast<int>(j), i)) continue;
    if (layersOnly && !isLayer(p)) continue;
    bool any = false;
    for (size_t k = 0; k < points.size(); ++k) {
      if (alphaAt(p, points[k]) >= kOpaque) {
        under[k] = true;
        any = true;
      }
    }
    if (any) {
      if (only >= 0 && only != static_cast<int>(j)) several = true;
      if (only < 0) only = static_cast<int>(j);
    }
  }
  if (single) *single = several ? -1 : only;
  const auto count = std::count(under.begin(), under.end(), true);
  return points.empty() ? 0 : static_cast<float>(count) / static_cast<float>(points.size());
}

// A label is measured by its ink, other items by their middle: 20% of the width comes off each
// side, so a 20 by 20 star is judged by its inner 12 by 12. An item partly under small pictures is
// not hidden; checkCovers() reports that case.
bool LayoutRules::hidden(int i) {
  const SceneItem& item = s_.items[static_cast<size_t>(i)];
  const eng::Rect r = item.isLabel() ? item.ink : shrunk(item.box, item.box.size.width * 0.2f);
  // Under a layer at all, or wholly under pictures.
  return coveredShare(i, r, nullptr, true) > 0.02f || coveredShare(i, r, nullptr, false) >= 0.8f;
}

// True only when nothing is left on the screen. Ink that is partly outside goes on to
// checkScreen().
bool LayoutRules::offScreen(const eng::Rect& r) const {
  return r.maxX() <= 0 || r.maxY() <= 0 || r.minX() >= s_.screen.width || r.minY() >= s_.screen.height;
}

// Walks down from the item and takes the first picture painted at the point, so clear margins are
// looked through. Ancestors count here, since a label's parent is often its plate.
int LayoutRules::pictureUnder(int i, const eng::Vec2& at) {
  for (int j = i - 1; j >= 0; --j) {
    const SceneItem& p = s_.items[static_cast<size_t>(j)];
    if (p.shown && p.isPicture() && alphaAt(p, at) >= kOpaque) return j;
  }
  return -1;
}

int LayoutRules::frameOf(int label) {
  const SceneItem& l = s_.items[static_cast<size_t>(label)];
  return pictureUnder(label, {l.ink.midX(), l.ink.midY()});
}

void LayoutRules::checkScreen(int label) {
  const eng::Rect& ink = s_.items[static_cast<size_t>(label)].ink;
  if (ink.minX() < -kSlack || ink.minY() < -kSlack || ink.maxX() > s_.screen.width + kSlack ||
      ink.maxY() > s_.screen.height + kSlack)
    findings_.push_back(where(label) + ": ink " + rectText(ink) + " runs off the screen");
}

void LayoutRules::checkFrame(int label, int frame) {
  const SceneItem& l = s_.items[static_cast<size_t>(label)];
  const SceneItem& f = s_.items[static_cast<size_t>(frame)];
  // A picture covering the whole screen is the scene's ground, not a frame.
  if (f.box.size.width * f.box.size.height >= 0.95f * s_.screen.width * s_.screen.height) return;
  const std::string against = " against its frame " + where(frame) + " " + rectText(f.box);
  FramePixels::Pixel inside;
  // The frame's colour behind the middle of the text stands for its inner surface; edge points
  // that differ strongly from it are taken as border.
  alphaAt(f, {l.ink.midX(), l.ink.midY()}, &inside);
  int off = 0, onBorder = 0;
  const auto edge = edgeOf(l.ink);
  for (const eng::Vec2& p : edge) {
    FramePixels::Pixel under;
    if (alphaAt(f, p, &under) < kOpaque) {
      ++off;
    } else if (colourDistance(under, inside) > 150) {
      ++onBorder;
    }
  }
  // One edge point off the painted frame is enough for a finding, while the border needs more than
  // a tenth of them: of 56 points, 5 pass and 6 are reported. This leaves room for patterns and
  // shading in the frame.
  if (off > 0)
    findings_.push_back(where(label) + ": ink " + rectText(l.ink) + " reaches past" + against);
  else if (onBorder * 10 > static_cast<int>(edge.size()))
    findings_.push_back(where(label) + ": ink " + rectText(l.ink) + " lies on the border of" + against);
}

void LayoutRules::checkCovers(int i, const char* what) {
  const SceneItem& item = s_.items[static_cast<size_t>(i)];
  const eng::Rect r = item.isLabel() ? item.ink : shrunk(item.box, item.box.size.width * 0.2f);
  int by = -1;
  const float share = coveredShare(i, r, &by, false);
  // From 80% up the item counts as hidden, not spoilt, and up to 2% is tolerated as touching rims.
  // The upper limit has to match the one in hidden().
  if (share > 0.02f && share < 0.8f) {
    std::string cover = by >= 0 ? where(by) : std::string("several pictures");
    char pct[16];
    std::snprintf(pct, sizeof pct, "%.0f%%", share * 100);
    findings_.push_back(where(i) + ": " + pct + " of the " + what + " is covered by " + cover);
  }
}

// A tick is drawn in the box that begins its row ("□10 huntings completed"): over the
// row's first character, which is the one overlap allowed.
void LayoutRules::checkTick(int tick, const std::vector<int>& labels) {
  const SceneItem& t = s_.items[static_cast<size_t>(tick)];
  const eng::Vec2 middle{t.ink.midX(), t.ink.midY()};
  for (const int l : labels) {
    const SceneItem& row = s_.items[static_cast<size_t>(l)];
    if (row.text.rfind(kBox, 0) != 0) continue;
    // The box is about as wide as the row is high.
    const eng::Rect box{row.ink.minX() - 1, row.ink.minY() - 1, row.ink.size.height + 2, row.ink.size.height + 2};
    if (box.containsPoint(middle)) return;
  }
  findings_.push_back(where(tick) + ": the tick " + rectText(t.ink) + " is in no box");
}

void LayoutRules::checkOverlaps(const std::vector<int>& labels) {
  for (size_t a = 0; a < labels.size(); ++a) {
    for (size_t b = a + 1; b < labels.size(); ++b) {
      const SceneItem& la = s_.items[static_cast<size_t>(labels[a])];
      const SceneItem& lb = s_.items[static_cast<size_t>(labels[b])];
      // Ticks are left to checkTick(), which knows where they belong. Other pairs may share up to
      // one square point, so touching ink is not reported.
      if (isTick(la) || isTick(lb)) continue;
      if (overlapArea(la.ink, lb.ink) > 1.0f)
        findings_.push_back(where(labels[a]) + " " + rectText(la.ink) + " overlaps " + where(labels[b]) + " " +
                            rectText(lb.ink));
    }
  }
}

void LayoutRules::checkPointer(int arrow) {
  const SceneItem& a = s_.items[static_cast<size_t>(arrow)];
  // The picture points down; turned over, up.
  const float turn = std::fmod(std::fabs(a.rotation), 360.0f);
  const float down = std::fabs(turn - 180) < 1 ? -1.0f : 1.0f;
  const float screenArea = s_.screen.width * s_.screen.height;
  float ahead = 1e9f, behind = 1e9f;
  std::string aheadName = "nothing";
  for (size_t j = 0; j < s_.items.size(); ++j) {
    const SceneItem& t = s_.items[j];
    if (static_cast<int>(j) == arrow || !t.shown || !t.isPicture() || isPointer(t)) continue;
    // Grounds and large panels are no targets, and a picture must stand in the pointer's column,
    // give or take 4 points.
    if (t.box.size.width * t.box.size.height > 0.25f * screenArea) continue;
    if (std::fabs(t.box.midX() - a.box.midX()) > t.box.size.width / 2 + 4) continue;
    // Down the screen is toward smaller y.
    const float along = (a.box.midY() - t.box.midY()) * down;
    if (along > 0 && along < ahead) {
      ahead = along;
      aheadName = where(static_cast<int>(j));
    } else if (along < 0 && -along < behind) {
      behind = -along;
    }
  }
  // With nothing ahead the distance is still 1e9, so that is reported too. Equal distances on both
  // sides pass.
  if (ahead > 150 || behind < ahead)
    findings_.push_back(where(arrow) + std::string(": the pointer points ") + (down > 0 ? "down" : "up") +
                        " away from what it stands beside (nearest ahead: " + aheadName + ")");
}

void LayoutRules::checkButton(int button) {
  const SceneItem& b = s_.items[static_cast<size_t>(button)];
  const eng::Vec2 middle{b.box.midX(), b.box.midY()};
  const int frame = pictureUnder(button, middle);
  if (frame < 0) return;
  const SceneItem& f = s_.items[static_cast<size_t>(frame)];
  if (f.box.size.width * f.box.size.height >= 0.95f * s_.screen.width * s_.screen.height) return;
  // Only a button set within its frame's bounds is meant to sit inside it; one standing
  // past them (a close button on a title bar's end) overhangs on purpose.
  const eng::Rect bounds{f.box.minX() - kSlack, f.box.minY() - kSlack, f.box.size.width + 2 * kSlack,
                         f.box.size.height + 2 * kSlack};
  if (!bounds.containsPoint({b.box.minX(), b.box.minY()}) || !bounds.containsPoint({b.box.maxX(), b.box.maxY()}))
    return;
  FramePixels::Pixel inside, centre;
  alphaAt(f, middle, &inside);
  // The button must stand on the frame's main surface, so the colour under it is compared with the
  // frame's centre. On a differently coloured part the border test below would have no fit
  // reference.
  if (alphaAt(f, {f.box.midX(), f.box.midY()}, &centre) < kOpaque || colourDistance(inside, centre) > 150) return;
  int off = 0, onBorder = 0, drawn = 0;
  for (const eng::Vec2& p : samplesOf(b.box)) {
    // Clear corners of the button's own picture cannot reach past anything, so only its painted
    // points are counted.
    if (alphaAt(b, p) < kOpaque) continue;
    ++drawn;
    FramePixels::Pixel under;
    if (alphaAt(f, p, &under) < kOpaque) {
      ++off;
    } else if (colourDistance(under, inside) > 150) {
      ++onBorder;
    }
  }
  const std::string against = " its frame " + where(frame) + " " + rectText(f.box);
  if (off > 0)
    findings_.push_back(where(button) + ": the button " + rectText(b.box) + " reaches past" + against);
  else if (onBorder * 200 > drawn)  // more than the antialiased rim
    findings_.push_back(where(button) + ": the button " + rectText(b.box) + " overhangs the border of" + against);
}

// A pointer blinks, so it counts in either half of its blink.
void LayoutRules::checkCallout(int callout, const std::vector<int>& frames) {
  const SceneItem& c = s_.items[static_cast<size_t>(callout)];
  if (c.transparent || (!c.shown && !isPointer(c))) return;
  const eng::Rect r = shrunk(c.box, 1);
  const float underLayers = coveredShare(callout, r, nullptr, true);
  // Wholly under a dialog or wholly free of one is fine; only the state between is reported. The
  // text names the visible rest: 70% covered reads as 30%.
  if (underLayers > 0.02f && underLayers < 0.98f) {
    char pct[16];
    std::snprintf(pct, sizeof pct, "%.0f%%", (1 - underLayers) * 100);
    findings_.push_back(where(callout) + ": " + pct + " of the call-out " + rectText(c.box) +
                        " stands out from under a dialog drawn over it");
  }
  const auto points = samplesOf(r);
  for (const int f : frames) {
    const SceneItem& frame = s_.items[static_cast<size_t>(f)];
    // Frames drawn after the call-out lie on top of it, and an ancestor is what it belongs to, so
    // neither can be spoilt by it.
    if (f > callout || isAncestor(f, callout) || !frame.box.intersectsRect(c.box)) continue;
    // Both pictures must be painted at the same point; boxes that meet only in clear margins do
    // not count.
    const bool covers = std::any_of(points.begin(), points.end(), [&](const eng::Vec2& p) {
      return alphaAt(c, p) >= kOpaque && alphaAt(frame, p) >= kOpaque;
    });
    if (covers)
      findings_.push_back(where(callout) + ": the call-out " + rectText(c.box) + " is drawn over " + where(f));
  }
}

std::vector<std::string> LayoutRules::check() {
  findings_.clear();
  std::vector<int> shownLabels;
  for (size_t i = 0; i < s_.items.size(); ++i) {
    const SceneItem& item = s_.items[i];
    const int index = static_cast<int>(i);
    // Pointers blink: one is checked in either half of its blink, unless faded out.
    if (isPointer(item)) {
      if (!item.transparent) checkPointer(index);
      continue;
    }
    if (!item.shown) continue;
    if (item.isLabel()) {
      // Moved off the screen, or under a layer: not shown.
      if (offScreen(item.ink) || hidden(index)) continue;
      shownLabels.push_back(index);
      checkScreen(index);
      if (const int frame = frameOf(index); frame >= 0) checkFrame(index, frame);
      checkCovers(index, "text");
    } else if (isStar(item)) {
      if (!hidden(index)) checkCovers(index, "star");
    } else if (item.kind == "menu_item" && item.isPicture() && !isCloseButton(item) && !hidden(index)) {
      checkButton(index);
    }
  }
  checkOverlaps(shownLabels);
  // The bars, plates and buttons that hold text; popups and panels are layers, above.
  std::vector<int> frames;
  for (const int l : shownLabels) {
    // Several labels can share one plate, so each frame is kept once and a call-out is reported
    // against it a single time.
    const int f = frameOf(l);
    if (f >= 0 && !isLayer(s_.items[static_cast<size_t>(f)]) &&
        std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  }
  // Needs the finished frame list, hence a second walk over the items.
  for (size_t i = 0; i < s_.items.size(); ++i)
    if (isPointer(s_.items[i]) || isBubble(s_.items[i])) checkCallout(static_cast<int>(i), frames);
  for (const int l : shownLabels)
    if (isTick(s_.items[static_cast<size_t>(l)])) checkTick(l, shownLabels);
  return findings_;
}
