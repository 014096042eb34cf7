// The piglet page of the center: the rank buttons, the rank popup, the purchase and
// the "bought" popup.
#include <cstdio>

#include "center/BoughtText.h"
#include "center/CenterLayer.h"
#include "center/RankTexts.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

// Button n sits at 290 + shift() - 60 × (n - 1), so before the shift button 1 is at 290, button 2
// at 230 and button 3 at 170.
constexpr float kFirstRankY = 290;
constexpr float kRankGap = 60;
constexpr float kStarGap = 17;
// Distance from the frame's top edge down to the badge's final place, below the star row, which
// sits 55 from the top.
constexpr float kBadgeFromTop = 84;
constexpr int kStars = 5;
const eng::Color3B kGrey{102, 102, 102};

// Every number but 1 and 2 gives C, the hunting map's button included, so setRankBtn has to branch
// off for the map before it asks here.
PigletRank rankOfButton(int button) {
  if (button == 1) return PigletRank::A;
  if (button == 2) return PigletRank::B;
  return PigletRank::C;
}

// Look 1 is the resting picture, 2 the pressed one and 3 the locked one: button 2 when locked is
// "menubar02_3.png".
std::string rankButtonPicture(int button, int look) {
  return "menubar0" + std::to_string(button) + "_" + std::to_string(look) + ".png";
}

// The number is padded to three digits, so look 7 gives "pig007_1.png". Even the longest int fits
// in the 32 bytes.
std::string pigletPicture(int look) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_1.png", look);
  return name;
}

// Creates a sprite just to learn whether the picture loads. boughtPop leaves out a badge, star or
// piglet that fails this test and builds the popup from the rest.
bool hasPicture(const std::string& name) { return eng::Sprite::create(name) != nullptr; }

// The class badge grows in from three times its size at the centre to its place, with
// its sound 0.9 s after the popup opens.
void animateBadge(eng::Node& popup, float top, bool sound) {
  auto badge = popup.getChildByTag(CenterLayer::kBadgeTag);
  if (!badge) return;
  // The badge was built without an offset, so its present position is the start of the move. With
  // a frame 300 high, top is 150 and the badge travels up by 150 - 84 = 66.
  const eng::Vec2 place(badge->getPositionX(), badge->getPositionY() + top - kBadgeFromTop);
  // Size and opacity are set before the actions run, since those animate from the current values.
  // The badge turns visible almost at once, reaches normal size after 0.3 s and arrives after 0.5
  // s, well before the sound.
  badge->setScale(3.0f);
  badge->setOpacity(0);
  badge->runAction(eng::Spawn::create(
      {eng::MoveTo::create(0.5f, place), eng::FadeIn::create(0.01f), eng::ScaleTo::create(0.3f, 1.0f)}));
  if (sound) popup.scheduleOnce([](float) { eng::Audio::shared().playEffect("jyaan.mp3"); }, 0.9f, "jyaan");
}

// Star i fades in within i × 0.05 s while it shrinks to its size (the filled ones from five
// times larger) within i × 0.1 s.
void animateStars(eng::Node& popup, int rarity) {
  for (int i = 1; i <= kStars; ++i) {
    // Tags run from kStarTag for star 1, the same numbering boughtPop gives out. A star whose
    // picture was missing has no node and is passed over.
    auto star = popup.getChildByTag(CenterLayer::kStarTag + i - 1);
    if (!star) continue;
    star->setOpacity(0);
    // With rarity 3, stars 1 to 3 start five times larger, while 4 and 5 keep their size and only
    // fade in. The last star is done after 0.5 s.
    if (i <= rarity) star->setScale(5.0f);
    star->runAction(eng::Spawn::create({eng::FadeIn::create(0.05f * static_cast<float>(i)),
                                        eng::ScaleTo::create(0.1f * static_cast<float>(i), 1.0f)}));
  }
}

}  // namespace

// Answers from the totals newPigBtn stored, not from the store itself. The button pictures, the
// popup and the purchase all ask here, so they agree while the page is open.
bool CenterLayer::rankUnlocked(PigletRank rank) const {
  return PigletShop::isUnlocked(rank, shippedBreeds_, shippedPigs_);
}

void CenterLayer::newPigBtn() {
  // Both totals are read again on each visit and before the loop, because the locks drawn below
  // depend on them.
  shippedBreeds_ = PigletPurchase::shippedBreeds();
  shippedPigs_ = PigletPurchase::shippedPigs();
  auto page = openSubPage("titlebar01_1.png");
  if (!page) return;
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  for (int button = 1; button <= kHuntingMapButton; ++button) {
    // Just buttons 1 and 2, ranks A and B, can carry a lock; rank C and the hunting map are drawn
    // open whatever the totals say.
    const bool lockable = button <= 2;
    const bool locked = lockable && !rankUnlocked(rankOfButton(button));
    // A locked button shows the same picture pressed or not, but it still works: it leads to the
    // popup in which the advisor speaks.
    auto item =
        eng::MenuItemImage::create(rankButtonPicture(button, locked ? 3 : 1), rankButtonPicture(button, locked ? 3 : 2),
                                   [this, button](eng::MenuItemImage*) { setRankBtn(button); });
    if (!item) {
      eng::log("rank button %d picture is missing", button);
      return;
    }
    const float y = kFirstRankY + shift() - kRankGap * static_cast<float>(button - 1);
    item->setPosition(160, y);
    menu->addItem(item, 0, button);
    // Medal and lock are placed from the picture's real width. With a half width of 100 the medal
    // is centred at 160 - 100 - 5 = 55 and the lock at 160 + 100 + 8 = 268.
    const float halfWidth = item->getContentSize().width / 2;
    if (button <= 3) {
      if (auto medal = eng::Sprite::create("medal" + std::to_string(button) + ".png")) {
        medal->setPosition(160 - halfWidth - 5, y);
        // Medals take tags 101 to 103 and locks 111 and 112, apart from the menu items, which use
        // the plain button number. Both lie at z 3, over the menu at 2.
        page->addChild(medal, 3, 100 + button);
      }
    }
    if (locked) {
      if (auto lock = eng::Sprite::create("lock.png")) {
        lock->setPosition(160 + halfWidth + 8, y);
        page->addChild(lock, 3, 110 + button);
      }
    }
  }
  page->addChild(menu, 2, kRankMenuTag);
}

// The arrows go first, whichever button is pressed, as the tutorial's hint has then been followed.
void CenterLayer::setRankBtn(int button) {
  removeTutorialArrows();
  if (button == kHuntingMapButton) {
    clickSound();
    pigHuntMapView();
    return;
  }
  clickSound();
  rankPop(rankOfButton(button));
}

// Opens for a locked rank too. Offsets are measured from the frame's centre, so the frame's size
// is needed before any part can be placed: at a height of 300 the name is at y 120, the price at
// 92 and the description at 50.
void CenterLayer::rankPop(PigletRank rank) {
  const bool unlocked = rankUnlocked(rank);
  const RankTexts texts = RankTexts::of(rank, unlocked, japanese_);
  PopupDescription description;
  description.frame = "popupA.png";
  description.centre = popupCentre();
  const eng::Size size = PopupBuilder::frameSize(description);
  const float top = size.height / 2;
  const auto line = [](const std::string& text, float fontSize, const eng::Color3B& color, eng::Vec2 offset) {
    return PopupDescription::Text{.text = text, .size = fontSize, .color = color, .offset = offset, .z = 2};
  };
  description.parts = {
      PopupDescription::Picture{.name = "medal" + std::to_string(PigletShop::rankNumber(rank)) + ".png",
                                .offset = {-size.width / 2 + 35, top - 35}},
      line(texts.name, 20, eng::colors::kBlack, {0, top - 30}),
      line(texts.priceLine, 18, eng::colors::kRed, {0, top - 58}), line(texts.description, 12, kGrey, {0, top - 100})};
  if (unlocked) {
    description.parts.push_back(line(texts.question, 16, eng::colors::kBlack, {0, -20}));
    description.parts.push_back(line(texts.costLine, 12, eng::colors::kRed, {0, -42}));
    description.buttons = PopupDescription::Buttons::YesNo;
  } else {
    // The advisor's face and the bubble with his line beside the OK button.
    const eng::Vec2 bubble{20, -30};
    description.parts.push_back(PopupDescription::Picture{.name = "ojicon.png", .offset = {-size.width / 2 + 40, -30}});
    description.parts.push_back(PopupDescription::Picture{.name = "coment.png", .offset = bubble, .scale = 0.85f});
    description.parts.push_back(line(texts.advisorLine, 13, eng::colors::kBlack, bubble));
    description.buttons = PopupDescription::Buttons::Ok;
  }
  description.buttonsOffset = {0, -size.height / 2 + 35};
  description.buttonsZ = 3;
  description.buttonsTag = kRankButtonsTag;
  // The locked popup's OK button reports here as well. pushRankBtn therefore checks the lock
  // itself instead of relying on the answer alone.
  description.answer = [this, rank](bool yes) { pushRankBtn(rank, yes); };
  auto popup = PopupBuilder::build(description);
  if (!popup) return;
  // The four rank buttons rest while it is open.
  openPopup(popup, 900, kRankPopTag, {pageMenu(kRankMenuTag)});
}

// The rank popup is closed before the purchase, so the bought or error popup does not have to open
// on top of it.
void CenterLayer::pushRankBtn(PigletRank rank, bool yes) {
  clickSound();
  const bool buy = yes && rankUnlocked(rank);
  // Held until the purchase is done: the pressed button belongs to it.
  const auto popup = closePopup(kRankPopTag);
  if (buy) buyPiglet(rank);
}

// The points label is refreshed on success and failure alike, from the result. The count of raised
// piglets goes up only after a success, and the popup comes last because closing it leaves the
// scene.
void CenterLayer::buyPiglet(PigletRank rank) {
  const PigletPurchaseResult result = PigletPurchase(eng::Random48::shared()).buy(rank, pigsRaised_);
  showPoints(result.points);
  if (!result.bought()) {
    ErrPop(result.code);
    return;
  }
  ++pigsRaised_;
  boughtPop(result);
}

void CenterLayer::boughtPop(const PigletPurchaseResult& result) {
  PopupDescription description;
  description.frame = "popupA.png";
  description.centre = popupCentre();
  const eng::Size size = PopupBuilder::frameSize(description);
  const float top = size.height / 2;
  description.parts = {
      PopupDescription::Text{.text = BoughtText::title(japanese_), .size = 20, .offset = {0, top - 28}, .z = 2}};
  const std::string badge = "rare" + std::to_string(result.rarity) + ".png";
  // Needs both a rarity of 3 or more and a loadable picture, such as "rare4.png". The same flag
  // decides below whether there is a badge to animate.
  const bool showBadge = result.rarity >= 3 && hasPicture(badge);
  // The badge starts at the centre and moves under the star row: a 3-star piglet must read as 3.
  if (showBadge) description.parts.push_back(PopupDescription::Picture{.name = badge, .z = 3, .tag = kBadgeTag});
  // Star 3 is the middle one: the x offsets are -34, -17, 0, 17 and 34. With rarity 2, stars 1 and
  // 2 use "star_1.png" and the other three "star_2.png".
  for (int i = 1; i <= kStars; ++i) {
    const std::string star = std::string("star_") + (i <= result.rarity ? "1" : "2") + ".png";
    if (!hasPicture(star)) continue;
    description.parts.push_back(PopupDescription::Picture{
        .name = star, .offset = {kStarGap * static_cast<float>(i - 3), top - 55}, .z = 2, .tag = kStarTag + i - 1});
  }
  if (hasPicture(pigletPicture(result.look))) {
    description.parts.push_back(
        PopupDescription::Picture{.name = pigletPicture(result.look), .offset = {0, 5}, .z = 2, .tag = kPigPictureTag});
  } else {
    eng::log("piglet picture %d is missing", result.look);
  }
  const std::string& comment = result.breedRow.arrival_comment;
  description.parts.push_back(
      PopupDescription::Text{.text = BoughtText::comment(comment, japanese_),
                             .size = 13,
                             .color = eng::colors::kRed,
                             .offset = {0, -55},
                             .wrapWidth = japanese_ ? 0 : BoughtText::wrapWidth(comment, size.width),
                             .z = 2,
                             .tag = kCommentTag});
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -size.height / 2 + 32};
  description.buttonsZ = 3;
  description.buttonsTag = kCloseMenuTag;
  // The answer's value is ignored; closing has one outcome, the farm.
  description.answer = [this](bool) { closePigBtn(); };
  auto popup = PopupBuilder::build(description);
  // The piglet is already bought here, so a popup that fails must not strand the player: the scene
  // moves to the farm just as the close button would. The null test comes first, so openPopup
  // never receives an empty popup.
  if (!popup || !openPopup(popup, 950, kBoughtPopTag, everyMenu())) {
    eng::log("bought popup cannot be shown");
    SceneFlow::replaceWith(SceneKind::Farm);
    return;
  }
  // The animations find their nodes by tag in the finished popup, so they can start only after it
  // has been built and opened.
  if (showBadge) animateBadge(*popup, top, isSoundOn());
  animateStars(*popup, result.rarity);
}

void CenterLayer::closePigBtn() {
  clickSound();
  SceneFlow::replaceWith(SceneKind::Farm);
}
