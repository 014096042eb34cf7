/*
 * Turns the challenge hunt into practice by overriding the hooks of PigHuntLayer: it draws its own
 * piglets, adds its own obstacles and asks whether to go on instead of whether to keep the pig.
 * The outcome of a shot arrives in calPigHuntCount, which saves streak and record and then matches
 * the blocking trees to the streak. Stopping after a hit stores the state of the run, which
 * pigSumInit can restore at a later start; running out of shots overwrites it with a fresh one.
 * While the explanation is open, locked_, shotBlocked_ and paused_ hold the game still.
 */
#include "hunt/PigHuntLayer3.h"

#include <array>
#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/label/Label.h"
#include "engine/label/TextLayout.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntPopups.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shell/SceneFlow.h"
#include "store/Util.h"

namespace {

// Shares the base class's obstacle tag.
constexpr int kFenceTag = PigHuntLayer::kObstacleTag;
constexpr int kDecorationZ = 1;
constexpr int kPopupZ = 900;
constexpr int kWeights = 10;

struct TreeSpot {
  float dx;
  float dy;
  int z;
};
// Offsets from the centre, in the order the trees appear. The index is also added to
// kBlockTreeTag, so moving an entry changes which tree comes first.
constexpr std::array<TreeSpot, 4> kBlockTrees{{{-120, -95, 11}, {115, -25, 11}, {-50, -50, 10}, {75, -20, 8}}};

}  // namespace

std::shared_ptr<PigHuntLayer3> PigHuntLayer3::create() {
  auto scene = std::make_shared<PigHuntLayer3>();
  return scene->init() ? scene : nullptr;
}

bool PigHuntLayer3::buildGround() {
  // Two small trees far back, for the look only.
  const TreeSpot back[] = {{60, 130, 0}, {90, 138, 0}};
  const float scales[] = {0.5f, 0.4f};
  for (int i = 0; i < 2; ++i) {
    // A missing back tree is simply left out, but a missing fence below fails the whole build.
    if (auto tree = eng::Sprite::create("hunt01_tree.png")) {
      tree->setPosition(centre().x + back[i].dx, centre().y + back[i].dy);
      tree->setScale(scales[i]);
      addChild(tree, kDecorationZ);
    }
  }
  auto fence = eng::Sprite::create("hunt02_fence.png");
  if (!fence) return false;
  fence->setPosition(centre().x - 80, centre().y - 130);
  addChild(fence, 10, kFenceTag);
  return true;
}

// Rarity, weight and breed are drawn in this order from the shared generator, so reordering the
// draws changes what a given random sequence yields.
std::vector<HuntPiglet> PigHuntLayer3::drawPiglets() {
  auto& random = eng::Random48::shared();
  std::vector<HuntPiglet> piglets;
  for (int i = 0; i < HuntDraw::kPiglets; ++i) {
    HuntPiglet piglet;
    piglet.rarity = PracticeRules::practiceClass(random.pick(HuntDraw::kRarityDraws));
    // Weights run from 1 to 10.
    piglet.weight = 1 + random.pick(kWeights);
    const auto candidates = Util::getAboutSelectNo(piglet.rarity, false, setup_.withGrazing);
    // With no candidate for this rarity, the piglet keeps its default breed and look and the breed
    // draw is skipped.
    if (!candidates.empty()) {
      piglet.breed = candidates[static_cast<size_t>(random.pick(static_cast<int>(candidates.size())))];
      piglet.look = HuntDraw::firstLook(piglet.breed);
    }
    eng::log("pNo  %d / rare  %d", piglet.breed, piglet.rarity);
    piglets.push_back(piglet);
  }
  return piglets;
}

// Each blocking tree adds two boxes and the fence one, so two trees and the fence make five. The
// small back trees carry no tag from this range and do not stop a shot.
std::vector<eng::Rect> PigHuntLayer3::obstacleBoxes() const {
  std::vector<eng::Rect> boxes;
  for (int tree = 0; tree < static_cast<int>(kBlockTrees.size()); ++tree)
    if (auto node = getChildByTag(kBlockTreeTag + tree)) addTreeBoxes(*node, boxes);
  if (auto fence = getChildByTag(kFenceTag)) boxes.push_back(fence->getBoundingBox());
  return boxes;
}

void PigHuntLayer3::afterCreation() {
  if (!Settings::get(SettingsKeys::isHunt3)) {
    Settings::set(SettingsKeys::isHunt3, true);
    eng::SettingsStore::shared().flush();
  }
  // A negative stored count is treated as no streak.
  streak_ = std::max(0, Settings::get(SettingsKeys::pigHuntCount));
  auto plate = eng::Sprite::create("pigcount.png");
  const float top = 480 + shift() * 2 - 80;
  // Used when the plate picture is missing, so the label still has a place to stand.
  float plateX = 60;
  if (plate) {
    plateX = kPlateMargin + plate->getContentSize().width / 2;
    plate->setPosition(plateX, top);
    addChild(plate, 30, kStreakPlateTag);
  }
  auto label = eng::Label::create(std::to_string(streak_), kGameFont, 32, eng::Size(0, 0), eng::TextAlignment::Right);
  label->setColor(eng::colors::kBlack);
  label->setPosition(plateX + 20, top);
  addChild(label, 31, kStreakLabelTag);
  // Called before the first shot because a streak carried over from an earlier run already brings
  // its trees.
  blockTreeView();
  if (Settings::get(SettingsKeys::isAboutView)) {
    pigSumInit();
    // These stay on until the timer in tutorialCloseBtn clears them.
    locked_ = shotBlocked_ = paused_ = true;
    aboutGameView();
  }
}

// pigSum is the number of piglets still in play, and 0 means there is nothing to resume. With 2
// stored, piglets 1 and 2 stay while 3 and up are released, so releasedPiglets counts them as
// earlier hits.
void PigHuntLayer3::pigSumInit() {
  const int pigSum = Settings::get(SettingsKeys::startPigSum);
  if (pigSum == 0) return;
  eng::log("start pig is %d !!!!!!!!!!!!!", pigSum);
  for (int i = pigSum + 1; i <= HuntDraw::kPiglets; ++i) releasePiglet(i);
  clock_.resumeWith(Settings::get(SettingsKeys::startHuntCount));
  showShotsLeft();
}

// Rows, rewards and PracticeRules::kPrizes are read with the same index, so all of them must keep
// the same order and length.
void PigHuntLayer3::aboutGameView() {
  static constexpr std::array<const char*, 4> kRowsJa{"□10頭連続ハント達成", "□20頭連続ハント達成",
                                                      "□30頭連続ハント達成", "□50頭連続ハント達成"};
  static constexpr std::array<const char*, 4> kRowsEn{"□10 huntings completed", "□20 huntings completed",
                                                      "□30 huntings completed", "□50 huntings completed"};
  static constexpr std::array<const char*, 4> kRewardsJa{"ノーマルハントチケット×1", "ノーマルハントチケット×3",
                                                         "レアハントチケット×1", "レアハントチケット×3"};
  static constexpr std::array<const char*, 4> kRewardsEn{"Normal Hunting Ticket ×1", "Normal Hunting Ticket ×3",
                                                         "Rare Hunting Ticket ×1", "Rare Hunting Ticket ×3"};
  PopupDescription description = HuntPopups::framed(centre());
  description.frame = "popupD.png";
  const auto text = [&description](const std::string& line, float size, const eng::Color3B& color, float x, float y) {
    description.parts.push_back(
        PopupDescription::Text{.text = line, .size = size, .color = color, .offset = {x, y}, .z = HuntPopups::kTextZ});
  };
  const eng::Color3B red{255, 0, 0};
  const eng::Color3B blue{0, 0, 255};
  text(japanese_ ? "ハント練習で報酬GET!!" : "You can get a reward\nfrom practicing!", 18, red, 0, 130);
  for (size_t i = 0; i < kRowsJa.size(); ++i) {
    // Rows stand at y 80, 30, -20 and -70, each with its reward 20 below.
    const float y = 80 - 50 * static_cast<float>(i);
    const char* row = japanese_ ? kRowsJa[i] : kRowsEn[i];
    text(row, 16, eng::colors::kBlack, 0, y);
    text(japanese_ ? kRewardsJa[i] : kRewardsEn[i], 13, blue, 0, y - 20);
    // The prize setting is kept per streak, so each row gets its tick on its own.
    if (Settings::get(SettingsKeys::huntPrize, PracticeRules::kPrizes[i].streak)) {
      // In the row's box, its first character, wherever the centred row starts.
      const auto width = [](const std::string& line) {
        return eng::TextLayout::measure({line, kGameFont, 16, 0, eng::TextAlignment::Center}).width;
      };
      // The row is centred on 0, so its left edge is at minus half its width. A row 200 wide with
      // a box 16 wide puts the tick at -100 + 8 = -92, the middle of the box.
      text("✓", 20, red, -width(row) / 2 + width("□") / 2, y);
    }
  }
  text(japanese_ ? "※報酬は初達成時のみ付与されます※" : "※At your first accomplishment only※", 12, red, 0, -125);
  description.buttons = PopupDescription::Buttons::Ok;
  description.buttonsOffset = {0, -160};
  description.answer = [this](bool) { tutorialCloseBtn(); };
  auto popup = PopupBuilder::build(description);
  // Without a popup there is no button to press, so the closing path runs directly; otherwise the
  // game would stay locked.
  if (!popup) {
    tutorialCloseBtn();
    return;
  }
  showPopup(popup, kPopupZ + 10, kAboutTag);
}

// aboutGameViewMove and aboutGameViewDelete: the explanation drops a little, flies
// off the top and is removed; then the practice starts.
void PigHuntLayer3::tutorialCloseBtn() {
  playEffect("click2.mp3");
  if (auto popup = getChildByTag(kAboutTag)) {
    // Hidden at once so that the button cannot be pressed again while the popup flies off.
    if (auto menu = popup->getChildByTag<eng::Node>(HuntPopups::kButtonsTag)) menu->setVisible(false);
    popup->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.2f, {0, -40}), eng::MoveBy::create(0.2f, {0, 1000})}));
  }
  // The two moves take 0.4 seconds together, so the popup has left before it is removed at 0.5.
  scheduleOnce(
      [this](float) {
        removeChildByTag(kAboutTag);
        // Switched off here rather than when the explanation opens, so leaving before this point
        // does not switch it off.
        Settings::set(SettingsKeys::isAboutView, false);
        eng::SettingsStore::shared().flush();
        locked_ = shotBlocked_ = paused_ = false;
      },
      0.5f, "aboutGone");
}

// Receives true from catchShown and false from shotMissed. The numbers are saved before anything
// on screen changes.
void PigHuntLayer3::calPigHuntCount(bool hit) {
  const auto after = PracticeRules::afterShot(hit, streak_, Settings::get(SettingsKeys::recordHuntCount));
  streak_ = after.streak;
  Settings::set(SettingsKeys::recordHuntCount, after.record);
  Settings::set(SettingsKeys::pigHuntCount, streak_);
  eng::SettingsStore::shared().flush();
  if (auto label = getChildByTag<eng::Label>(kStreakLabelTag)) label->setString(std::to_string(streak_));
  // Runs after the label has its new text, so the new number is the one that flashes.
  if (after.flash) effectPigHuntCount();
  blockTreeView();
}

// Starts the number double size, red and transparent, then fades it in while it shrinks to normal.
// Black is restored last, so the red lasts for the whole half second.
void PigHuntLayer3::effectPigHuntCount() {
  auto label = getChildByTag<eng::Label>(kStreakLabelTag);
  if (!label) return;
  label->setScale(2.0f);
  label->setColor({255, 0, 0});
  label->setOpacity(0);
  label->runAction(
      eng::Sequence::create({eng::Spawn::create({eng::FadeIn::create(0.5f), eng::ScaleTo::create(0.5f, 1.0f)}),
                             eng::CallFunc::create([label] { label->setColor(eng::colors::kBlack); })}));
}

// Compares the wanted number with the trees present, so it may be called at any time and repeating
// it changes nothing. If the number falls from 3 to 1, trees 1 and 2 go and tree 0 is left alone.
// obstacleBoxes looks up the same tags and so follows the change.
void PigHuntLayer3::blockTreeView() {
  const int wanted = PracticeRules::treesFor(streak_);
  for (int tree = 0; tree < static_cast<int>(kBlockTrees.size()); ++tree) {
    const bool present = getChildByTag(kBlockTreeTag + tree) != nullptr;
    if (tree < wanted && !present) {
      if (auto picture = eng::Sprite::create("hunt01_tree.png")) {
        const TreeSpot& spot = kBlockTrees[static_cast<size_t>(tree)];
        picture->setPosition(centre().x + spot.dx, centre().y + spot.dy);
        addChild(picture, spot.z, kBlockTreeTag + tree);
      }
    } else if (tree >= wanted && present) {
      removeChildByTag(kBlockTreeTag + tree);
    }
  }
}

std::string PigHuntLayer3::catchQuestion() const { return japanese_ ? "練習を続けますか？" : "Continue practicing?"; }

// Yes has the opposite effect here from the base class: there it takes the pig and ends the hunt,
// here it lets the piglet go and plays on.
void PigHuntLayer3::pushPigSelectBtn(bool goOn) {
  removeChildByTag(kPopupTag);
  if (goOn) {
    // Must come before nextChallenge, which clears hit_ and, after the last shot, calls
    // noShotsLeft, where this hit has to be counted.
    releasePiglet(hit_);
    for (int i = 1; i <= HuntDraw::kPiglets; ++i) fukidasiDele(i);
    nextChallenge();
    return;
  }
  playEffect("button14.mp3");
  // The piglet just hit has not been released yet, so releasedPiglets covers only the earlier
  // hits.
  const auto resume = PracticeRules::stopAfterHit(clock_.shotsLeft(), releasedPiglets());
  Settings::set(SettingsKeys::startPigSum, resume.pigSum);
  Settings::set(SettingsKeys::startHuntCount, resume.huntCount);
  eng::SettingsStore::shared().flush();
  setAccelerometerEnabled(false);
  huntRankingView();
}

// Released piglets stand for hits: a miss makes piglets run but does not set isBye. Two hits read
// as 2/3.
void PigHuntLayer3::noShotsLeft() {
  playEffect("click2.mp3");
  setAccelerometerEnabled(false);
  char accuracy[96];
  if (japanese_)
    std::snprintf(accuracy, sizeof accuracy, "%s%d%s", "的中率は", releasedPiglets(), "/3です");
  else
    std::snprintf(accuracy, sizeof accuracy, "%s%d%s", "Your accuracy rate is ", releasedPiglets(), "/3");
  PopupDescription description = HuntPopups::message(
      {accuracy, japanese_ ? "練習を続けますか？" : "Continue practicing?"}, japanese_ ? 20 : 16, 26, centre());
  description.frame = "popupB.png";
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -40};
  description.answer = [this](bool yes) { practiceAgainBtn(yes); };
  auto popup = PopupBuilder::build(description);
  // A missing popup counts as the answer no and leads on to the ranking.
  if (!popup) {
    practiceAgainBtn(false);
    return;
  }
  showPopup(popup, kPopupZ, kAccuracyTag);
}

// The end of a practice run's shots: a fresh run either way.
void PigHuntLayer3::practiceAgainBtn(bool again) {
  removeChildByTag(kAccuracyTag);
  // Saved before the two ways part, so a state stored by an earlier stop is not resumed after this
  // run.
  Settings::set(SettingsKeys::startPigSum, PracticeRules::kFreshStart.pigSum);
  Settings::set(SettingsKeys::startHuntCount, PracticeRules::kFreshStart.huntCount);
  eng::SettingsStore::shared().flush();
  if (again) {
    playEffect("click2.mp3");
    // Goes on with a new scene instead of resetting this one.
    SceneFlow::replaceWith(SceneKind::Hunt3);
    return;
  }
  playEffect("button14.mp3");
  huntRankingView();
}
