#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/label/Label.h"

namespace eng {
class MenuItemImage;
class Node;
}  // namespace eng

// A popup drawn from a small description: its frame picture centred on `centre`, texts
// (a title, wrapped lines fitted to the frame), pictures, OK, close or yes/no below, and a
// corner cross beside them.
// Every place is an offset from the centre. The popup is a plain node at the origin with
// the frame at z 0 under everything else, as the scenes' popups have always been built.
// A page (a framed screen with its title bar, rows and close or return button) is one
// too: its title is a picture part, its rows are added to the node the builder returns.
// With `onPress` the whole popup is one button instead (see below).
struct PopupDescription {
  struct Text {
    std::string text{};
    float size = 14;
    eng::Color3B color = eng::colors::kBlack;
    eng::Vec2 offset{};
    // Wrap width, 0 for one line. With a wrap width and `fitHeight`, the size shrinks a
    // point at a time (down to kSmallestFit) until the wrapped text is no taller.
    float wrapWidth = 0;
    float fitHeight = 0;
    eng::TextAlignment alignment = eng::TextAlignment::Center;
    eng::Vec2 anchor{0.5f, 0.5f};
    int z = 1;
    int tag = -1;
  };
  struct Picture {
    std::string name{};  // a loaded frame or a picture file
    eng::Vec2 offset{};
    float scale = 1;
    int z = 1;
    int tag = -1;
    eng::Vec2 anchor{0.5f, 0.5f};
    float widthScale = 1;   // stretches it sideways on top of `scale`
    bool optional = false;  // a missing picture is left out instead of failing the popup
  };
  // A node made elsewhere (a text box, a row of stars, an actor), placed like a picture.
  struct Element {
    std::shared_ptr<eng::Node> node{};
    eng::Vec2 offset{};
    int z = 1;
    int tag = -1;
  };
  // Close is the popup's own close button, Corner the small cross of a page's title bar.
  using Part = std::variant<Text, Picture, Element>;
  enum class Buttons { None, Ok, Close, YesNo, Return, Corner };

  static constexpr float kSmallestFit = 8;

  std::string frame = "popupA.png";  // "" for a page whose frame lies elsewhere
  float frameScale = 1;
  int frameTag = -1;
  std::optional<eng::Vec2> centre;  // the visible area's centre when unset
  // Added in this order (which orders the ones of equal z), after the frame.
  std::vector<Part> parts;
  Buttons buttons = Buttons::Ok;
  eng::Vec2 buttonsOffset;
  float buttonPadding = 10;
  int buttonsZ = 2;
  int buttonsTag = -1;
  // The small cross at a corner beside the button row, for a popup that asks yes/no (or
  // offers its own choices) and can still be closed; it answers false like no.
  struct Cross {
    eng::Vec2 offset{};
    int z = 2;
    int tag = -1;
  };
  std::optional<Cross> cross;
  // OK, close, return and the corner cross answer false; yes true, no false.
  std::function<void(bool yes)> answer;
  // When set, the whole popup is one button that runs it: the frame is the button's
  // picture (pressed as well), the parts are its children, and `build` gives a menu at
  // the centre holding it (tagged `frameTag`). Its `buttons` are not drawn.
  std::function<void()> onPress;
};

class PopupBuilder {
 public:
  // nullptr (logged) when a picture is missing.
  static std::shared_ptr<eng::Node> build(const PopupDescription& description);
  // Lays the popup's frame, parts and buttons onto a node of the scene's own instead (a page
  // on a screen that holds more); false (logged, nothing added) when a picture is missing.
  // Not for a whole-popup button.
  static bool addTo(eng::Node& parent, const PopupDescription& description);
  // The whole-popup button alone (for a scene's own menu), placed at the origin; nullptr
  // (logged) when a picture is missing or the description has no `onPress`.
  static std::shared_ptr<eng::MenuItemImage> buildButton(const PopupDescription& description);
  // A settings switch showing its state ("popup_button_on.png" / "popup_button_off_.png");
  // pressed it shows the other one.
  static std::shared_ptr<eng::MenuItemImage> onOffSwitch(bool on, std::function<void()> press);
  // Puts the description's buttons in place of the popup's menu tagged `buttonsTag`, for
  // a popup whose question changes while it is up (Buttons::None takes the row away);
  // false (the old row kept) when a picture is missing.
  static bool replaceButtons(eng::Node& popup, const PopupDescription& description);
  // The frame picture's size as drawn (scaled); zero when it is missing.
  static eng::Size frameSize(const PopupDescription& description);
  // A picture's own size, for laying out around it; zero when it is missing.
  static eng::Size pictureSize(const std::string& name);
  static eng::Vec2 visibleCentre();
};
