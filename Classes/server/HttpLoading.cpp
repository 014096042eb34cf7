/*
 * Builds the animated waiting indicator and runs it as a modal of the scene. start closes an
 * earlier one, lets create assemble frame, letters and pig, and opens the result; end closes it by
 * its kind, while move and isShown find it by tag among the scene's children. create first
 * describes the parts and starts the animations only on the built node, because the letters are
 * fetched from it by tag.
 */
#include "server/HttpLoading.h"

#include <cstdio>
#include <memory>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random48.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ModalLayer.h"
#include "shell/PopupBuilder.h"

namespace {

constexpr float kLetterScale = 0.8f;
constexpr float kLetterSpacing = 24;
constexpr float kJapaneseLastDrop = 10;
constexpr float kPigScale = 0.7f;
constexpr int kPigBreeds = 5;
constexpr float kSlideRight = 40;
constexpr float kSlideTime = 0.2f;
constexpr float kLeaveTime = 0.5f;

// Wait for its turn, hop, wait for the rest of the wave: one cycle is always 5.4 s.
std::shared_ptr<eng::Action> hopWave(int n) {
  const float before = (n - 1) * HttpLoading::kLetterStep;
  // All letters share one cycle length, which keeps the wave in step over repeats. Letter 1 waits
  // 0 s before and 4.8 s after its hop, letter 8 waits 4.2 s before and 0.6 s after. More letters
  // or a longer step need a longer cycle, or this turns negative.
  const float after = HttpLoading::kCycle - 2 * HttpLoading::kHopTime - before;
  eng::FiniteActions steps;
  if (before > 0) steps.push_back(eng::DelayTime::create(before));
  steps.push_back(eng::MoveBy::create(HttpLoading::kHopTime, {0, HttpLoading::kHopHeight}));
  steps.push_back(eng::MoveBy::create(HttpLoading::kHopTime, {0, -HttpLoading::kHopHeight}));
  steps.push_back(eng::DelayTime::create(after));
  return eng::RepeatForever::create(eng::Sequence::create(std::move(steps)));
}

void addLetters(PopupDescription& loading, bool japanese) {
  for (int n = 1; n <= HttpLoading::kLetters; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "loading0%d.png", HttpLoading::letterPicture(n, japanese));
    // Centres the row on 0: letter 1 sits at -3.5 * 24 = -84 and letter 8 at +84.
    const float x = (n - 1 - (HttpLoading::kLetters - 1) / 2.0f) * kLetterSpacing;
    const float drop = (japanese && n == HttpLoading::kLetters) ? kJapaneseLastDrop : 0;
    // The tag is the letter's number, by which startLetters finds it again; a letter whose picture
    // is missing is skipped there.
    loading.parts.push_back(PopupDescription::Picture{.name = name,
                                                      .offset = {x, HttpLoading::kLettersAbove - drop},
                                                      .scale = kLetterScale,
                                                      .tag = n,
                                                      .optional = true});
  }
}

void startLetters(eng::Node& loading) {
  for (int n = 1; n <= HttpLoading::kLetters; ++n)
    if (auto letter = loading.getChildByTag(n)) letter->runAction(hopWave(n));
}

std::shared_ptr<Pigs> walkingPig(int breed) {
  auto pig = Pigs::create(breed);
  if (pig) pig->setScale(kPigScale);
  return pig;
}

}  // namespace

int HttpLoading::letterPicture(int n, bool japanese) {
  // The second picture appears twice, so eight Japanese letters need only seven pictures.
  static constexpr int kJapanese[kLetters] = {1, 2, 3, 2, 4, 5, 6, 7};
  if (n < 1 || n > kLetters) return 1;
  return japanese ? kJapanese[n - 1] : n;
}

void HttpLoading::start(eng::Scene& scene, bool japanese, std::vector<std::shared_ptr<eng::Menu>> rests) {
  // Closing first lets a repeated start replace the indicator instead of meeting the one still
  // open.
  end(scene);
  eng::ModalLayer& modals = scene.modals();
  if (!modals.hasRule(kKind)) modals.allow(kKind, {eng::ModalLayer::kAnyOther});
  modals.open({.kind = kKind,
               .node = create(japanese),
               .zOrder = kZOrder,
               .tag = kTag,
               .rests = std::move(rests),
               .back = eng::ModalLayer::Back::ToScene});
}

std::shared_ptr<eng::Node> HttpLoading::create(bool japanese) {
  PopupDescription description;
  description.frame = "popupB.png";
  description.buttons = PopupDescription::Buttons::None;
  addLetters(description, japanese);
  // Kept in a variable because the pig's creation and its later animation must use the same breed.
  const int breed = eng::Random48::shared().pick(kPigBreeds) + 1;
  auto pig = walkingPig(breed);
  // Without a pig the indicator still opens, just with the letters. Tag 9 keeps the pig clear of
  // letter tags 1 to 8.
  if (pig)
    description.parts.push_back(
        PopupDescription::Element{.node = pig, .offset = {0, -HttpLoading::kPigBelow}, .tag = kLetters + 1});
  auto loading = PopupBuilder::build(description);
  if (!loading) return nullptr;
  startLetters(*loading);
  if (pig) pig->changePigImage(0, kPigActionTag, breed);
  return loading;
}

void HttpLoading::end(eng::Scene& scene) { scene.modals().close(kKind); }

bool HttpLoading::isShown(const eng::Node& scene) { return scene.getChildByTag(kTag) != nullptr; }

// Only moves the picture: the modal stays open, and the scene's touches keep resting, until end is
// called.
void HttpLoading::move(eng::Node& scene) {
  auto loading = scene.getChildByTag(kTag);
  if (!loading) return;
  // The second move also undoes the slide to the right, so the node ends two screen widths left of
  // 0. From x = 160 on a 320 wide screen it goes to 200, then by -840 to -640.
  const float width = eng::Director::shared().getVisibleSize().width;
  // Far enough left that even the background's right edge has left the screen.
  const float away = -(loading->getPositionX() + kSlideRight + 2 * width);
  loading->runAction(eng::Sequence::create(
      {eng::MoveBy::create(kSlideTime, {kSlideRight, 0}), eng::MoveBy::create(kLeaveTime, {away, 0})}));
}
