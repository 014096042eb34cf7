/*
 * Plays the parsed commands of a stage script in order against the running engine. run() hands
 * each command to execute(), which acts at once or calls a helper, and a returned message ends the
 * script as an error carrying that command's line. Input reaches the game as touches through the
 * Director, while time passes through the host, so frames run only where a command asks for them.
 * Commands that name a picture look it up in the visible scene tree at that moment, and those that
 * span frames look again rather than keep the pointer.
 */
#include "engine/stage/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/stage/SceneDump.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TextBox.h"

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;

// Every node of the running scene in drawing order (what is drawn last is on top).
void visitInDrawOrder(Node* node, const std::function<void(Node*)>& visit) {
  // A hidden node hides its whole subtree, so nothing below it can be found by any command.
  if (!node->isVisible()) return;
  // The list is copied, so a visitor that changes the children does not disturb the walk.
  const auto children = node->getChildren();
  size_t i = 0;
  // Children with a negative z order are drawn behind their parent and so come before it. This
  // needs the list sorted by z order: with -1, 0 and 2 the walk is -1, the node itself, 0, 2.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitInDrawOrder(children[i].get(), visit);
  visit(node);
  for (; i < children.size(); ++i) visitInDrawOrder(children[i].get(), visit);
}

// A dump for people and tests: indented, bytes that are not UTF-8 shown as U+FFFD.
std::string readableJson(const nlohmann::ordered_json& value) {
  // The replace handler matters: by default dump() throws on a string that is not valid UTF-8.
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A disabled menu refuses touches even for an enabled item, so both flags count. An item outside a
// Menu needs only its own.
bool pressable(const MenuItemImage* item) {
  const auto* menu = dynamic_cast<const Menu*>(item->getParent());
  return item->isEnabled() && (!menu || menu->isEnabled());
}

// Reads the pair at first and first + 1 without a bounds check, so the command must already hold
// enough numbers.
Vec2 at(const ScriptCommand& c, size_t first) {
  return {static_cast<float>(c.numbers[first]), static_cast<float>(c.numbers[first + 1])};
}

void touch(TouchPhase phase, const Vec2& where) { Director::shared().dispatchTouch(phase, where); }

}  // namespace

bool writeOutput(const std::string& file, const std::string& text) {
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  // Binary mode keeps line ends as they are on every platform. An existing file is replaced.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::optional<ScriptError> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands) {
    // Checked before each command, so what follows a quit is not run. quit_ is not reset here, so
    // a later run() on the same runner does nothing and reports success.
    if (quit_ || Director::shared().hasEnded()) break;
    if (const auto problem = execute(command)) return ScriptError{command.line, *problem};
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::execute(const ScriptCommand& c) {
  Director& director = Director::shared();
  switch (c.kind) {
    case Kind::Wait: host_.runFor(c.numbers[0]); break;
    case Kind::Tap:
      // No frame runs between the two touches, so the game sees the press and the release at the
      // same moment.
      touch(TouchPhase::Began, at(c, 0));
      touch(TouchPhase::Ended, at(c, 0));
      break;
    case Kind::Down: touch(TouchPhase::Began, at(c, 0)); break;
    case Kind::Move: touch(TouchPhase::Moved, at(c, 0)); break;
    case Kind::Up: touch(TouchPhase::Ended, at(c, 0)); break;
    case Kind::Drag: drag(c); break;
    case Kind::Press: return press(c.text);
    case Kind::TapPicture: return tapPicture(c.text);
    case Kind::DragPicture: return dragPicture(c);
    case Kind::DragOnto: return dragOnto(c);
    case Kind::WaitOver: return waitOver(c);
    case Kind::Type: return type(c.text);
    case Kind::Tilt: director.setAcceleration(c.numbers[0], c.numbers[1], c.numbers[2]); break;
    case Kind::Back: director.dispatchBackKey(); break;
    case Kind::Background: host_.enterBackground(); break;
    case Kind::Away: host_.timeAway(c.numbers[0]); break;
    case Kind::Foreground: host_.enterForeground(); break;
    case Kind::PurchaseSuccess: Application::shared().deliverPurchaseResult(true, c.text, c.transaction); break;
    case Kind::PurchaseCancel: Application::shared().deliverPurchaseResult(false, ""); break;
    case Kind::Dump:
      if (!writeOutput(c.text, readableJson(dumpRunningScene()))) return "cannot write " + c.text;
      break;
    case Kind::Settings:
      if (!writeOutput(c.text, readableJson(dumpSettings()))) return "cannot write " + c.text;
      break;
    case Kind::Quit: quit_ = true; break;
  }
  return std::nullopt;
}

// Takes five numbers: start x and y, end x and y, and seconds.
void ScriptRunner::drag(const ScriptCommand& c) {
  const Vec2 from = at(c, 0);
  const Vec2 to = at(c, 2);
  const double step = Director::shared().getAnimationInterval();
  // Half a second at a step of 1/60 gives 30 frames. Zero seconds still gives one, so there is a
  // move before the release and no division by zero below. A step that is not positive counts as
  // 1/60.
  const long frames = std::max(1L, std::lround(c.numbers[4] / (step > 0 ? step : 1.0 / 60)));
  touch(TouchPhase::Began, from);
  for (long i = 1; i <= frames; ++i) {
    host_.runFrame();
    // Counting from 1 makes t reach exactly 1 on the last frame. Over 30 frames from x 100 to x
    // 300, frame 15 has t 0.5 and moves to x 200.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    touch(TouchPhase::Moved, from + (to - from) * t);
  }
  touch(TouchPhase::Ended, to);
}

std::optional<std::string> ScriptRunner::press(const std::string& image) {
  Scene* scene = Director::shared().getRunningScene();
  if (!scene) return "nothing to press: no scene";
  MenuItemImage* top = nullptr;
  visitInDrawOrder(scene, [&](Node* node) {
    auto* item = dynamic_cast<MenuItemImage*>(node);
    // The name must match in full, unlike the prefix used for pictures. Later matches overwrite
    // earlier ones, which leaves the one drawn on top.
    if (item && item->getNormalImage() == image && pressable(item)) top = item;
  });
  if (!top) return "nothing to press: no visible, enabled button '" + image + "'";
  const Rect box = top->getWorldBoundingBox();
  // The centre is copied before the first touch, because the game may react to it by removing the
  // button.
  const Vec2 centre(box.midX(), box.midY());
  touch(TouchPhase::Began, centre);
  touch(TouchPhase::Ended, centre);
  return std::nullopt;
}

// Gives nullptr without a scene or a match. The pointer is not owning, so look the picture up
// again after frames have run.
Sprite* ScriptRunner::topPicture(const std::string& prefix) {
  Scene* scene = Director::shared().getRunningScene();
  Sprite* top = nullptr;
  if (!scene) return nullptr;
  visitInDrawOrder(scene, [&](Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    // rfind with position 0 can match only at the start: "pig" finds "pig_2" but not "big_pig".
    if (sprite && sprite->getSpriteFrameName().rfind(prefix, 0) == 0) top = sprite;
  });
  return top;
}

std::optional<std::string> ScriptRunner::tapPicture(const std::string& prefix) {
  Sprite* top = topPicture(prefix);
  if (!top) return "nothing to tap: no visible picture '" + prefix + "...'";
  const Rect box = top->getWorldBoundingBox();
  const Vec2 centre(box.midX(), box.midY());
  touch(TouchPhase::Began, centre);
  touch(TouchPhase::Ended, centre);
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::dragPicture(const ScriptCommand& c) {
  Sprite* top = topPicture(c.text);
  if (!top) return "nothing to drag: no visible picture '" + c.text + "...'";
  const Rect box = top->getWorldBoundingBox();
  ScriptCommand drag = c;
  // Puts the picture's centre in front of the given end point and seconds, which makes the five
  // numbers drag() expects.
  drag.numbers = {box.midX(), box.midY(), c.numbers[0], c.numbers[1], c.numbers[2]};
  this->drag(drag);
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::dragOnto(const ScriptCommand& c) {
  Sprite* dragged = topPicture(c.text);
  if (!dragged) return "nothing to drag: no visible picture '" + c.text + "...'";
  // Checked before the finger goes down, so a missing target fails without leaving a touch open.
  if (!topPicture(c.target)) return "nothing to drag onto: no visible picture '" + c.target + "...'";
  const Rect box = dragged->getWorldBoundingBox();
  const Vec2 from(box.midX(), box.midY());
  // The target may walk meanwhile: each step heads for where it is now.
  const auto targetCentre = [&](Vec2 last) {
    Sprite* target = topPicture(c.target);
    // If the target disappears during the drag, the finger carries on to its last known centre.
    if (!target) return last;
    const Rect there = target->getWorldBoundingBox();
    return Vec2(there.midX(), there.midY());
  };
  Vec2 to = targetCentre(from);
  const double step = Director::shared().getAnimationInterval();
  const long frames = std::max(1L, std::lround(c.numbers[0] / (step > 0 ? step : 1.0 / 60)));
  touch(TouchPhase::Began, from);
  for (long i = 1; i <= frames; ++i) {
    host_.runFrame();
    to = targetCentre(to);
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // The start stays fixed while the end follows the target. Over 4 frames from x 0, a target at
    // x 100 on frame 2 gives 50; if it is at 120 on frame 3, that gives 90. On the last frame t is
    // 1, so the finger lands on the target's latest centre.
    touch(TouchPhase::Moved, from + (to - from) * t);
  }
  touch(TouchPhase::Ended, to);
  return std::nullopt;
}

bool ScriptRunner::overTarget(const ScriptCommand& c) {
  Sprite* pointer = topPicture(c.text);
  Scene* scene = Director::shared().getRunningScene();
  if (!pointer || !scene) return false;
  const Rect box = pointer->getWorldBoundingBox();
  const Vec2 centre(box.midX(), box.midY());
  // The topmost sprite seen at the centre, the pointer and its own parts left out.
  Sprite* top = nullptr;
  visitInDrawOrder(scene, [&](Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    // Fully transparent sprites cover nothing and are passed over. The hit test uses the bounding
    // box, not the picture's pixels.
    if (!sprite || sprite->getOpacity() == 0 || !sprite->getWorldBoundingBox().containsPoint(centre)) return;
    // Climbs the parents to see whether this sprite is the pointer or sits inside it.
    for (const Node* up = sprite; up; up = up->getParent())
      if (up == pointer) return;
    top = sprite;
  });
  // The topmost sprite of any name is compared, so another picture lying over the target makes
  // this false.
  return top && top->getSpriteFrameName().rfind(c.target, 0) == 0;
}

std::optional<std::string> ScriptRunner::waitOver(const ScriptCommand& c) {
  const double step = Director::shared().getAnimationInterval();
  const long frames = std::lround(c.numbers[0] / (step > 0 ? step : 1.0 / 60));
  // Looks once before any frame and once after each: 1 second at 1/60 is 60 frames and 61 looks.
  // Zero seconds is a single look with no frame run.
  for (long i = 0; i <= frames; ++i) {
    if (overTarget(c)) return std::nullopt;
    if (i < frames) host_.runFrame();
  }
  return "'" + c.text + "...' was not over a picture '" + c.target + "...' within " + std::to_string(c.numbers[0]) +
         " s";
}

std::optional<std::string> ScriptRunner::type(const std::string& text) {
  TextBox* box = Director::shared().getFocusedTextBox();
  if (!box) {
    // As if the player tapped the first text box on screen.
    if (Scene* scene = Director::shared().getRunningScene()) {
      visitInDrawOrder(scene, [&](Node* node) {
        // Keeps the first box in drawing order, whereas the picture searches keep the last match.
        if (!box) box = dynamic_cast<TextBox*>(node);
      });
    }
    if (box) box->openKeyboard();
  }
  if (!box) return "no text box to type into";
  box->submitText(text);
  return std::nullopt;
}

}  // namespace eng
