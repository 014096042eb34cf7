/*
 * Describes the hunts' popups and has PopupBuilder turn them into nodes. The arrival popup is
 * built completely here: its parts are listed with tags, the node is built, and the badge and
 * stars are then found again by those tags to start their animations. The plain message and the
 * framed popup are returned as descriptions for the caller to finish. Fresh and replaced arrival
 * buttons go through one helper, so they share place, depth and tag.
 */
#include "hunt/HuntPopups.h"

#include <cstdio>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "farm/ArrivalComment.h"
#include "store/Util.h"

namespace {

constexpr int kStars = 5;
constexpr float kStarGap = 17;
constexpr float kArrivalButtonsBelow = 110;
constexpr float kMessageLift = 15;

// A piglet below class 3 has no badge, and then the sound is left out too.
void startBadge(eng::Node& popup, bool sound, const eng::Vec2& place) {
  auto badge = popup.getChildByTag(HuntPopups::kBadgeTag);
  if (!badge) return;
  // Hidden first so that the fade has something to bring in. The badge shrinks from scale 3 to 1
  // in 0.3 seconds while its flight takes 0.5.
  badge->setOpacity(0);
  badge->runAction(eng::Spawn::create(
      {eng::MoveTo::create(0.5f, place), eng::FadeIn::create(0.01f), eng::ScaleTo::create(0.3f, 1.0f)}));
  // The effect comes 0.4 seconds after the badge has landed.
  if (sound) popup.scheduleOnce([](float) { eng::Audio::shared().playEffect("jyaan.mp3"); }, 0.9f, "jyaan");
}

// All stars start together but take longer from left to right: the first reaches its size after
// 0.1 seconds, the fifth after 0.5.
void startStars(eng::Node& popup) {
  for (int i = 1; i <= kStars; ++i) {
    auto star = popup.getChildByTag(HuntPopups::kStarTag + i - 1);
    if (!star) continue;
    star->setOpacity(0);
    star->runAction(eng::Spawn::create({eng::FadeIn::create(0.05f * static_cast<float>(i)),
                                        eng::ScaleTo::create(0.1f * static_cast<float>(i), 1.0f)}));
  }
}

// Look numbers are padded to three digits: 7 gives "pig007_1.png".
std::string pigletPicture(int look) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_1.png", look);
  return name;
}

PopupDescription::Text huntText(const std::string& text, float size, const eng::Color3B& color, const eng::Vec2& offset,
                                int tag = -1) {
  return {.text = text, .size = size, .color = color, .offset = offset, .z = HuntPopups::kTextZ, .tag = tag};
}

void arrivalButtons(PopupDescription& description, PopupDescription::Buttons buttons,
                    std::function<void(bool)> answer) {
  description.buttons = buttons;
  description.buttonsOffset = {0, -kArrivalButtonsBelow};
  description.buttonsZ = HuntPopups::kButtonsZ;
  description.buttonsTag = HuntPopups::kButtonsTag;
  description.answer = std::move(answer);
}

}  // namespace

std::shared_ptr<eng::Node> HuntPopups::arrivalPop(const HuntPiglet& piglet, const std::string& title,
                                                  const std::string& question, bool japanese, bool sound,
                                                  const eng::Vec2& centre, PopupDescription::Buttons buttons,
                                                  std::function<void(bool yes)> answer) {
  PopupDescription description = framed(centre);
  description.frame = "popupA.png";
  arrivalButtons(description, buttons, std::move(answer));
  // The frame's name must be set before this, since the title, the stars and the wrap width are
  // all measured from the frame's size.
  const eng::Size size = PopupBuilder::frameSize(description);
  const float top = size.height / 2;
  auto& parts = description.parts;
  if (!title.empty()) parts.push_back(huntText(title, 20, eng::colors::kBlack, {0, top - 28}));
  // The hunt-only class 6 has its own badge; its stars are all filled. The badge flies
  // from the middle to the top left.
  if (piglet.rarity >= 3)
    parts.push_back(PopupDescription::Picture{
        .name = "rare" + std::to_string(piglet.rarity) + ".png", .scale = 3, .z = 3, .tag = kBadgeTag});
  // The third star sits in the middle: the offsets run -34, -17, 0, 17, 34. Class 2 fills the
  // first two and leaves three empty.
  for (int i = 1; i <= kStars; ++i)
    parts.push_back(PopupDescription::Picture{.name = std::string("star_") + (i <= piglet.rarity ? "1" : "2") + ".png",
                                              .offset = {kStarGap * static_cast<float>(i - 3), top - 55},
                                              .scale = 5,
                                              .z = kTextZ,
                                              .tag = kStarTag + i - 1});
  parts.push_back(PopupDescription::Picture{
      .name = pigletPicture(piglet.look), .offset = {0, 15}, .z = kTextZ, .tag = kPictureTag});
  // An unknown breed still gets its popup, with an empty comment.
  const auto breed = Util::getAbout(piglet.breed);
  auto comment = huntText(breed ? ArrivalComment::lines(breed->arrival_comment) : "", 14, eng::colors::kRed, {0, -40},
                          kCommentTag);
  // Japanese text keeps the line breaks it comes with; other languages wrap at 82 percent of the
  // frame's width.
  if (!japanese) comment.wrapWidth = size.width * 0.82f;
  parts.push_back(comment);
  if (!question.empty()) parts.push_back(huntText(question, 16, eng::colors::kBlack, {0, -75}, kQuestionTag));

  auto popup = PopupBuilder::build(description);
  if (!popup) return nullptr;
  // The parts were placed by offsets from the centre, but this move needs a full position, so the
  // centre is added back. The badge ends 45 points inside the left edge, level with the stars.
  startBadge(*popup, sound, {centre.x - size.width / 2 + 45, centre.y + top - 55});
  startStars(*popup);
  return popup;
}

bool HuntPopups::replaceArrivalButtons(eng::Node& popup, const eng::Vec2& centre, PopupDescription::Buttons buttons,
                                       std::function<void(bool yes)> answer) {
  // Just the centre and the button fields are filled in; the popup already has its frame and
  // parts.
  PopupDescription description;
  description.centre = centre;
  arrivalButtons(description, buttons, std::move(answer));
  return PopupBuilder::replaceButtons(popup, description);
}

PopupDescription HuntPopups::framed(const eng::Vec2& centre) {
  PopupDescription description;
  description.centre = centre;
  description.buttons = PopupDescription::Buttons::None;
  description.buttonsZ = kButtonsZ;
  description.buttonsTag = kButtonsTag;
  return description;
}

PopupDescription HuntPopups::message(const std::vector<std::string>& lines, float fontSize, float lineGap,
                                     const eng::Vec2& centre) {
  PopupDescription description = framed(centre);
  const float firstY = kMessageLift + lineGap * static_cast<float>(lines.empty() ? 0 : lines.size() - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    description.parts.push_back(
        huntText(lines[i], fontSize, eng::colors::kBlack, {0, firstY - lineGap * static_cast<float>(i)}));
  return description;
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
  // The OK button carries the same tag as the other hunt popups' buttons, so one lookup serves
  // them all.
  look.okTag = kButtonsTag;
  return look;
}
