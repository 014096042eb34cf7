/*
 * Turns popup descriptions into engine nodes. An ordinary popup goes through addTo, which lays
 * frame, parts, button row and cross onto one parent; with onPress set, buildButton makes the
 * frame itself the button and hangs the parts on it. Both make their parts through pieces and add
 * them only when none has failed. Presses of the row and the cross end in the description's
 * answer, with true for yes alone.
 */
#include "shell/PopupBuilder.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"

namespace {

using Buttons = PopupDescription::Buttons;

// The callback keeps its own copy of answer, so the description may be gone by the time of a
// press. With an empty answer a press does nothing.
std::shared_ptr<eng::MenuItemImage> button(const std::string& normal, const std::string& pressed,
                                           const std::function<void(bool)>& answer, bool yes) {
  return eng::MenuItemImage::create(normal, pressed, [answer, yes](eng::MenuItemImage*) {
    if (answer) answer(yes);
  });
}

// The pressed look has a trailing underscore: "ok" rests as popup_button_ok.png and shows
// popup_button_ok_.png while pressed.
std::shared_ptr<eng::MenuItemImage> popupButton(const std::string& name, const std::function<void(bool)>& answer,
                                                bool yes = false) {
  return button("popup_button_" + name + ".png", "popup_button_" + name + "_.png", answer, yes);
}

std::shared_ptr<eng::MenuItemImage> cornerCross(const std::function<void(bool)>& answer) {
  return button("closebutton_1.png", "closebutton_2.png", answer, false);
}

std::vector<std::shared_ptr<eng::MenuItemImage>> buttonItems(const PopupDescription& description) {
  const auto& answer = description.answer;
  switch (description.buttons) {
    case Buttons::None: return {};
    case Buttons::Ok: return {popupButton("ok", answer)};
    case Buttons::Close: return {popupButton("close", answer)};
    case Buttons::Return: return {popupButton("return", answer)};
    case Buttons::Corner: return {cornerCross(answer)};
    case Buttons::YesNo: return {popupButton("yes", answer, true), popupButton("no", answer)};
  }
  return {};
}

// Null has two meanings here: no buttons were asked for, or a picture of one is missing. Callers
// tell them apart by looking at Buttons::None. One missing picture fails the whole row, so a
// yes/no question never appears with half its answers.
std::shared_ptr<eng::Menu> buttons(const PopupDescription& description) {
  const auto items = buttonItems(description);
  if (items.empty()) return nullptr;
  for (const auto& item : items) {
    if (!item) return nullptr;
  }
  auto menu = eng::Menu::create(items);
  // Only YesNo gives two items, so buttonPadding has no effect on the other kinds. A single item
  // is left where the menu puts it.
  if (items.size() > 1) menu->alignItemsHorizontallyWithPadding(description.buttonPadding);
  return menu;
}

std::shared_ptr<eng::Label> text(const PopupDescription::Text& part, const eng::Vec2& centre) {
  auto label = eng::Label::create(part.text, kGameFont, part.size, eng::Size(part.wrapWidth, 0), part.alignment);
  if (part.wrapWidth > 0 && part.fitHeight > 0) {
    // Starts a point below the size already tried and stops at the first that fits: 14 goes on to
    // 13, 12 and so on down to 8. Text still too tall at the last step stays that size, and a size
    // under 9 is never changed.
    for (float size = part.size - 1;
         label->getContentSize().height > part.fitHeight && size >= PopupDescription::kSmallestFit; --size)
      label->setFontSize(size);
  }
  label->setColor(part.color);
  label->setAnchorPoint(part.anchor);
  label->setPosition(centre + part.offset);
  return label;
}

// A part made and waiting to be added.
struct Piece {
  std::shared_ptr<eng::Node> node;
  int z;
  int tag;
};

// Null with no piece when a picture that is not optional is missing (logged either way).
std::optional<Piece> picture(const PopupDescription::Picture& picture, const eng::Vec2& centre) {
  auto sprite = eng::Sprite::create(picture.name);
  if (!sprite) {
    eng::log("popup picture %s is missing", picture.name.c_str());
    // An empty Piece tells pieces to carry on without this picture, while nullopt makes it give up
    // the whole popup.
    if (picture.optional) return Piece{};
    return std::nullopt;
  }
  if (picture.scale != 1) sprite->setScale(picture.scale);
  // This replaces the sideways scale set above, so it has to include scale again: scale 0.5 with
  // widthScale 2 gives 1 across and 0.5 down.
  if (picture.widthScale != 1) sprite->setScaleX(picture.scale * picture.widthScale);
  sprite->setAnchorPoint(picture.anchor);
  sprite->setPosition(centre + picture.offset);
  return Piece{sprite, picture.z, picture.tag};
}

// Null when the description names an element it has no node for.
std::optional<Piece> element(const PopupDescription::Element& element, const eng::Vec2& centre) {
  if (!element.node) {
    eng::log("a popup element is missing");
    return std::nullopt;
  }
  // The caller's own node is moved, not a copy, and it stays moved even if a later part fails the
  // popup.
  element.node->setPosition(centre + element.offset);
  return Piece{element.node, element.z, element.tag};
}

// Every part made before any is added, so a missing picture leaves the parent as it was.
std::optional<std::vector<Piece>> pieces(const PopupDescription& description, const eng::Vec2& centre) {
  std::vector<Piece> made;
  for (const auto& part : description.parts) {
    if (const auto* words = std::get_if<PopupDescription::Text>(&part)) {
      made.push_back({text(*words, centre), words->z, words->tag});
      continue;
    }
    // Whatever is neither text nor element is taken as a picture. A new kind of Part needs its own
    // branch before this, because std::get throws when the variant holds something else.
    const auto* elsewhere = std::get_if<PopupDescription::Element>(&part);
    const std::optional<Piece> piece =
        elsewhere ? element(*elsewhere, centre) : picture(std::get<PopupDescription::Picture>(part), centre);
    if (!piece) return std::nullopt;
    if (piece->node) made.push_back(*piece);
  }
  return made;
}

void add(eng::Node& parent, const std::vector<Piece>& made) {
  for (const Piece& piece : made) parent.addChild(piece.node, piece.z, piece.tag);
}

eng::Vec2 centreOf(const PopupDescription& description) {
  return description.centre ? *description.centre : PopupBuilder::visibleCentre();
}

std::shared_ptr<eng::Node> buildPressable(const PopupDescription& description) {
  auto item = PopupBuilder::buildButton(description);
  if (!item) return nullptr;
  auto menu = eng::Menu::create();
  // frameTag goes on the item inside, not on the menu that is returned.
  menu->addItem(item, 0, description.frameTag);
  menu->setPosition(centreOf(description));
  return menu;
}

}  // namespace

eng::Vec2 PopupBuilder::visibleCentre() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}

// Loads the picture as a sprite just to measure it. An empty name, as for a page without a frame,
// gives zero without trying to load.
eng::Size PopupBuilder::pictureSize(const std::string& name) {
  auto picture = name.empty() ? nullptr : eng::Sprite::create(name);
  return picture ? picture->getContentSize() : eng::Size();
}

eng::Size PopupBuilder::frameSize(const PopupDescription& description) {
  const eng::Size size = pictureSize(description.frame);
  return {size.width * description.frameScale, size.height * description.frameScale};
}

// The old row is found by buttonsTag, so the description must carry the tag the row was built
// with.
bool PopupBuilder::replaceButtons(eng::Node& popup, const PopupDescription& description) {
  if (description.buttons == Buttons::None) {
    popup.removeChildByTag(description.buttonsTag);
    return true;
  }
  // The new row is made before the old one is removed; the other order would leave the popup
  // without buttons when a picture is missing.
  auto menu = buttons(description);
  if (!menu) {
    eng::log("popup button pictures are missing");
    return false;
  }
  popup.removeChildByTag(description.buttonsTag);
  // The centre is worked out afresh from this description, not read from the popup. It must match
  // the one used for building, or the row lands elsewhere.
  menu->setPosition(centreOf(description) + description.buttonsOffset);
  popup.addChild(menu, description.buttonsZ, description.buttonsTag);
  return true;
}

std::shared_ptr<eng::Node> PopupBuilder::build(const PopupDescription& description) {
  if (description.onPress) return buildPressable(description);
  auto popup = eng::Node::create();
  return addTo(*popup, description) ? popup : nullptr;
}

bool PopupBuilder::addTo(eng::Node& parent, const PopupDescription& description) {
  const bool framed = !description.frame.empty();
  auto frame = framed ? eng::Sprite::create(description.frame) : nullptr;
  auto menu = buttons(description);
  // A null frame or menu is a failure only if one was asked for; an empty frame name and
  // Buttons::None are valid choices.
  if ((framed && !frame) || (description.buttons != Buttons::None && !menu)) {
    eng::log("popup pictures are missing (%s)", description.frame.c_str());
    return false;
  }
  auto cross = description.cross ? cornerCross(description.answer) : nullptr;
  if (description.cross && !cross) {
    eng::log("popup corner cross is missing");
    return false;
  }
  const eng::Vec2 centre = centreOf(description);
  const auto made = pieces(description, centre);
  // The last step that can fail. Nothing has been added to parent up to here, and everything below
  // only adds.
  if (!made) return false;
  if (frame) {
    // Only the frame is scaled. The parts are its siblings, so their offsets and sizes do not
    // change with frameScale.
    frame->setScale(description.frameScale);
    frame->setPosition(centre);
    parent.addChild(frame, 0, description.frameTag);
  }
  add(parent, *made);
  if (menu) {
    menu->setPosition(centre + description.buttonsOffset);
    parent.addChild(menu, description.buttonsZ, description.buttonsTag);
  }
  if (cross) {
    // The cross gets a menu of its own so that its offset, z and tag are independent of the button
    // row's.
    auto corner = eng::Menu::create({cross});
    corner->setPosition(centre + description.cross->offset);
    parent.addChild(corner, description.cross->z, description.cross->tag);
  }
  return true;
}

std::shared_ptr<eng::MenuItemImage> PopupBuilder::buildButton(const PopupDescription& description) {
  // Repeated here because buildButton can be called directly, without the check in build.
  if (!description.onPress) {
    eng::log("popup %s has nothing to do when pressed", description.frame.c_str());
    return nullptr;
  }
  auto item = eng::MenuItemImage::create(description.frame, description.frame,
                                         [press = description.onPress](eng::MenuItemImage*) { press(); });
  if (!item) {
    eng::log("popup picture %s is missing", description.frame.c_str());
    return nullptr;
  }
  // Here the parts become children of the item, so this scale applies to them and their offsets as
  // well, unlike in addTo.
  if (description.frameScale != 1) item->setScale(description.frameScale);
  const eng::Size size = item->getContentSize();
  // The middle of the item takes the place of the description's centre, which is not used here: a
  // 200 by 80 picture places the parts from {100, 40}.
  const auto made = pieces(description, {size.width / 2, size.height / 2});
  if (!made) return nullptr;
  add(*item, *made);
  return item;
}

std::shared_ptr<eng::MenuItemImage> PopupBuilder::onOffSwitch(bool on, std::function<void()> press) {
  // Fits press to the callback the button helpers take and drops the flag, so the caller has to
  // know which way to switch. press is called unchecked and must hold a function.
  const auto answer = [press = std::move(press)](bool) { press(); };
  // The lit half of each picture pair shows the state: "off_" is the off switch at rest.
  return on ? popupButton("on", answer) : button("popup_button_off_.png", "popup_button_off.png", answer, false);
}
