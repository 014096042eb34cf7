#include "shell/TutorialPopup.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"
#include "store/Util.h"

namespace {

// Under the farmer, the first line's centre sits this far below its feet; a one-part
// label's top edge a little higher.
constexpr float kTextBelowFarmer = 12;
constexpr float kOnePartLift = 7;
// Centred lines sit a little below the popup's middle, clear of the farmer.
constexpr float kCentredLinesDrop = 10;

void addLine(eng::Node& popup, const std::string& text, float fontSize, const eng::Vec2& at) {
  auto label = eng::Label::create(text, kGameFont, fontSize);
  label->setColor(eng::colors::kBlack);
  label->setPosition(at);
  popup.addChild(label, 2);
}

}  // namespace

std::vector<std::string> TutorialPopup::textParts(int step, int language) {
  std::vector<std::string> parts = Util::split(Util::removeCR(Util::getTutorialText(step, language)), '/');
  if (parts.empty()) parts.emplace_back();
  return parts;
}

std::shared_ptr<eng::Node> TutorialPopup::create(const std::vector<std::string>& parts, const Look& look,
                                                 const eng::Vec2& centre, std::function<void()> onOk) {
  auto background = eng::Sprite::create("popupA.png");
  auto ok = eng::MenuItemImage::create("popup_button_ok.png", "popup_button_ok_.png",
                                       [press = std::move(onOk)](eng::MenuItemImage*) { press(); });
  if (!background || !ok) {
    eng::log("tutorial pictures are missing");
    return nullptr;
  }
  const eng::Size size = background->getContentSize();
  const bool onePart = look.onePart && parts.size() == 1;
  if (onePart) background->setScale(look.onePart->popupScale);
  auto popup = eng::Node::create();
  background->setPosition(centre);
  popup->addChild(background, 0);

  const float top = centre.y + size.height / 2;
  float textTop = top - look.farmerBelowTop - kTextBelowFarmer;
  if (look.farmer) {
    if (auto farmer = eng::Sprite::create("ojisan_tutorial.png")) {
      const float raise = onePart ? look.onePart->farmerRaise : 0;
      const float farmerHeight = farmer->getContentSize().height;
      farmer->setPosition(centre.x, top - look.farmerBelowTop - farmerHeight / 2 + raise);
      popup->addChild(farmer, 1);
      textTop = farmer->getPositionY() - farmerHeight / 2 - kTextBelowFarmer;
    } else {
      eng::log("tutorial farmer picture is missing");
    }
  }

  if (onePart) {
    auto label = eng::Label::create(parts.front(), kGameFont, look.onePart->fontSize,
                                    eng::Size(size.width * look.onePart->boxShare, 0), eng::TextAlignment::Left);
    label->setColor(eng::colors::kBlack);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(centre.x, textTop + kOnePartLift);
    popup->addChild(label, 2);
  } else if (!parts.empty()) {
    const float spread = look.lineGap * static_cast<float>(parts.size() - 1);
    float y = look.linesCentred ? centre.y + spread / 2 - kCentredLinesDrop : textTop;
    for (const std::string& part : parts) {
      addLine(*popup, part, look.fontSize, {centre.x, y});
      y -= look.lineGap;
    }
  }

  auto menu = eng::Menu::create({ok});
  const float okY =
      look.okBelowCentre ? centre.y - *look.okBelowCentre : centre.y - size.height / 2 + look.okAboveBottom;
  menu->setPosition(centre.x, okY);
  popup->addChild(menu, 3, look.okTag);
  return popup;
}
