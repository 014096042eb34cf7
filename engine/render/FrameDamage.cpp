/*
 * Finds the pixels to redraw by comparing the quads of two successive frames. next() stores the
 * new frame for the following call, skips the quads both frames share at the start and end, and
 * boxes the rest with pixelBounds(), in their old and new places. mergeBoxes() then trades a
 * little extra area for fewer boxes. A first frame, a new size or forget() skips the comparison
 * and yields the whole output.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

bool sameQuad(const DrawQuad& a, const DrawQuad& b) {
  return a.corners == b.corners && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 && a.r == b.r &&
         a.g == b.g && a.b == b.b && a.a == b.a;
}

// What two boxes cost drawn as one beyond what they cost drawn apart (overlap counted twice).
long mergeCost(const PixelBox& a, const PixelBox& b) { return a.unite(b).area() - a.area() - b.area(); }

// Needs at least two boxes, as the starting pair 0 and 1 is used unchecked. bestJ is above bestI,
// so the erase leaves the united box where it is.
void mergeCheapestPair(std::vector<PixelBox>& boxes) {
  size_t bestI = 0, bestJ = 1;
  long best = std::numeric_limits<long>::max();
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const long cost = mergeCost(boxes[i], boxes[j]);
      if (cost < best) {
        best = cost;
        bestI = i;
        bestJ = j;
      }
    }
  }
  boxes[bestI] = boxes[bestI].unite(boxes[bestJ]);
  boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
}

}  // namespace

PixelBox PixelBox::unite(const PixelBox& o) const {
  // An empty box may sit at (0, 0) and would drag the union out to that corner.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::intersect(const PixelBox& o) const {
  const PixelBox box{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return box.empty() ? PixelBox{} : box;
}

bool FrameQuad::operator==(const FrameQuad& o) const {
  return picture == o.picture && clip == o.clip && sameQuad(quad, o.quad);
}

PixelBox pixelBounds(const DrawQuad& quad, int outputWidth, int outputHeight) {
  float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
  for (const Vec2& c : quad.corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const PixelBox box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                     static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
  return box.intersect({0, 0, outputWidth, outputHeight});
}

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t most) {
  std::vector<PixelBox> merged;
  for (PixelBox box : boxes) {
    if (box.empty()) continue;
    // Swallow every kept box it is no dearer to draw together with.
    for (auto it = merged.begin(); it != merged.end();) {
      // Two 10x10 boxes side by side cost 0 and join; a 1-pixel gap costs 10 and keeps them apart.
      // The search restarts after a union, as the grown box may now suit one already passed over.
      if (mergeCost(*it, box) <= 0) {
        box = box.unite(*it);
        merged.erase(it);
        it = merged.begin();
      } else {
        ++it;
      }
    }
    merged.push_back(box);
    if (merged.size() > std::max<size_t>(most, 1)) mergeCheapestPair(merged);
  }
  return merged;
}

std::vector<PixelBox> FrameDamage::next(std::vector<FrameQuad> frame, int outputWidth, int outputHeight) {
  const PixelBox whole{0, 0, outputWidth, outputHeight};
  const bool sameOutput = known_ && outputWidth == width_ && outputHeight == height_;
  const std::vector<FrameQuad> last = std::exchange(last_, std::move(frame));
  const std::vector<FrameQuad>& now = last_;
  known_ = true;
  width_ = outputWidth;
  height_ = outputHeight;
  if (!sameOutput) return whole.empty() ? std::vector<PixelBox>{} : std::vector<PixelBox>{whole};

  // What both frames begin and end with draws the same; between, quad by quad where the
  // counts agree (a picture moved or changed), else all of it (quads came or went).
  const size_t shorter = std::min(last.size(), now.size());
  size_t head = 0;
  while (head < shorter && last[head] == now[head]) ++head;
  // The limit keeps the tail from counting head quads again. For A, A followed by A, A, A the head
  // is 2; an unlimited tail of 2 would hide the added quad.
  size_t tail = 0;
  while (tail < shorter - head && last[last.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
  std::vector<PixelBox> changed;
  const auto add = [&](const FrameQuad& q) { changed.push_back(pixelBounds(q.quad, outputWidth, outputHeight)); };
  if (last.size() == now.size()) {
    for (size_t i = head; i < now.size() - tail; ++i) {
      if (last[i] == now[i]) continue;
      // The old place needs redrawing to uncover what was behind, the new one to show the quad.
      add(last[i]);
      add(now[i]);
    }
  } else {
    for (size_t i = head; i < last.size() - tail; ++i) add(last[i]);
    for (size_t i = head; i < now.size() - tail; ++i) add(now[i]);
  }
  std::vector<PixelBox> boxes = mergeBoxes(std::move(changed), kMostBoxes);
  long area = 0;
  for (const PixelBox& box : boxes) area += box.area();
  // Boxes may still overlap here, and the overlap counts twice; on a 100x100 output, 6001 pixels
  // are enough for a full redraw.
  if (static_cast<double>(area) > kWholeBeyond * static_cast<double>(whole.area())) return {whole};
  return boxes;
}

}  // namespace eng
