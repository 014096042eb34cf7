#include "hunt/HuntPopups.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "farm/ArrivalComment.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "store/Util.h"

namespace {

constexpr int kStars = 5;
constexpr float kStarGap = 17;

std::shared_ptr<eng::Node> framed(const std::string& background, const eng::Vec2& centre, eng::Size& size) {
  PopupDescription description;
  description.frame = background;
  description.centre = centre;
  description.buttons = PopupDescription::Buttons::None;
  size = PopupBuilder::frameSize(description);
  return PopupBuilder::build(description);
}

void addText(eng::Node& popup, const std::string& text, float size, const eng::Color3B& color, const eng::Vec2& at,
             int tag = -1, const eng::Size& box = eng::Size(0, 0)) {
  auto label = eng::Label::create(text, kGameFont, size, box);
  label->setColor(color);
  label->setPosition(at);
  popup.addChild(label, 2, tag);
}

void addLines(eng::Node& popup, const std::vector<std::string>& lines, float fontSize, float gap,
              const eng::Vec2& top) {
  for (size_t i = 0; i < lines.size(); ++i)
    addText(popup, lines[i], fontSize, eng::colors::kBlack, {top.x, top.y - gap * static_cast<float>(i)});
}

void addBadge(eng::Node& popup, int rarity, bool sound, const eng::Vec2& centre, const eng::Vec2& place) {
  auto badge = eng::Sprite::create("rare" + std::to_string(rarity) + ".png");
  if (!badge) return;
  badge->setPosition(centre);
  badge->setScale(3.0f);
  badge->setOpacity(0);
  badge->runAction(eng::Spawn::create(
      {eng::MoveTo::create(0.5f, place), eng::FadeIn::create(0.01f), eng::ScaleTo::create(0.3f, 1.0f)}));
  popup.addChild(badge, 3, HuntPopups::kBadgeTag);
  if (sound) popup.scheduleOnce([](float) { eng::Audio::shared().playEffect("jyaan.mp3"); }, 0.9f, "jyaan");
}

void addStars(eng::Node& popup, int rarity, const eng::Vec2& row) {
  for (int i = 1; i <= kStars; ++i) {
    auto star = eng::Sprite::create(std::string("star_") + (i <= rarity ? "1" : "2") + ".png");
    if (!star) continue;
    star->setPosition(row.x + kStarGap * static_cast<float>(i - 3), row.y);
    star->setOpacity(0);
    star->setScale(5.0f);
    star->runAction(eng::Spawn::create({eng::FadeIn::create(0.05f * static_cast<float>(i)),
                                        eng::ScaleTo::create(0.1f * static_cast<float>(i), 1.0f)}));
    popup.addChild(star, 2, HuntPopups::kStarTag + i - 1);
  }
}

std::string pigletPicture(int look) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_1.png", look);
  return name;
}

}  // namespace

std::shared_ptr<eng::Node> HuntPopups::arrivalPop(const HuntPiglet& piglet, const std::string& title,
                                                  const std::string& question, bool japanese, bool sound,
                                                  const eng::Vec2& centre) {
  eng::Size size;
  auto popup = framed("popupA.png", centre, size);
  if (!popup) return nullptr;
  const float top = centre.y + size.height / 2;
  const float left = centre.x - size.width / 2;
  if (!title.empty()) addText(*popup, title, 20, eng::colors::kBlack, {centre.x, top - 28});
  const auto breed = Util::getAbout(piglet.breed);
  // The hunt-only class 6 has its own badge; its stars are all filled.
  if (piglet.rarity >= 3) addBadge(*popup, piglet.rarity, sound, centre, {left + 45, top - 55});
  addStars(*popup, piglet.rarity, {centre.x, top - 55});
  if (auto picture = eng::Sprite::create(pigletPicture(piglet.look))) {
    picture->setPosition(centre.x, centre.y + 15);
    popup->addChild(picture, 2, kPictureTag);
  }
  const std::string comment = breed ? ArrivalComment::lines(breed->arrival_comment) : "";
  const eng::Size box = japanese ? eng::Size(0, 0) : eng::Size(size.width * 0.82f, 0);
  addText(*popup, comment, 14, eng::colors::kRed, {centre.x, centre.y - 40}, kCommentTag, box);
  if (!question.empty()) addText(*popup, question, 16, eng::colors::kBlack, {centre.x, centre.y - 75}, kQuestionTag);
  return popup;
}

std::shared_ptr<eng::Node> HuntPopups::messagePop(const std::string& background, const std::vector<std::string>& lines,
                                                  float fontSize, float lineGap, const eng::Vec2& centre) {
  eng::Size size;
  auto popup = framed(background, centre, size);
  if (!popup) return nullptr;
  const float firstY = centre.y + 15 + lineGap * static_cast<float>(lines.size() - 1) / 2;
  addLines(*popup, lines, fontSize, lineGap, {centre.x, firstY});
  return popup;
}

TutorialPopup::Look HuntPopups::advisorLook(float fontSize, float lineGap) {
  TutorialPopup::Look look;
  look.farmerBelowTop = 15;
  look.fontSize = fontSize;
  look.lineGap = lineGap;
  look.linesCentred = true;
  // A text of one part (as every English step is) wraps inside the popup.
  look.onePart = TutorialPopup::OnePart{fontSize, 0.85f};
  look.okBelowCentre = 110;
  look.okTag = kButtonsTag;
  return look;
}

bool HuntPopups::addButtons(eng::Node& popup, const std::vector<Button>& buttons, const eng::Vec2& at, int tag) {
  auto menu = eng::Menu::create();
  for (const auto& button : buttons) {
    const std::string pressed = button.picture.substr(0, button.picture.size() - 4) + "_.png";
    auto item =
        eng::MenuItemImage::create(button.picture, pressed, [press = button.press](eng::MenuItemImage*) { press(); });
    if (!item) {
      eng::log("button picture %s is missing", button.picture.c_str());
      return false;
    }
    menu->addItem(item);
  }
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(at);
  popup.addChild(menu, 3, tag);
  return true;
}
