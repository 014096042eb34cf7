/*
 * Shows the stored droppings as sprites, lets pigs add new ones and has them cleaned by hand, by
 * the robot or by the cleaning pig. initUnchiSet shows the row at index n under tag 701 + n; steps
 * that run later carry the row's number and look the tag up again. The three ways of cleaning meet
 * in unchiJumpAway, which leads to deleteUnchi 0.2 s later. sendCleaners starts a trip only while
 * that cleaner's busy flag is clear, and deleteUnchi clears both flags. The cleaning pig's trips
 * can also carry a marker, which pays one point.
 */
#include "farm/DroppingCorner.h"

#include <algorithm>

#include "actors/Pigs.h"
#include "actors/Unchi.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random48.h"
#include "engine/sprite/Sprite.h"
#include "farm/FarmPoints.h"
#include "farm/GameLayer.h"
#include "farm/UnchiRules.h"
#include "store/PurchaseRecord.h"
#include "store/Util.h"

namespace {
constexpr int kUnchiTagBase = 700;
constexpr int kFieldGround = 3;
constexpr float kHandJumpX = 20;
constexpr float kJumpUp = 40;
constexpr float kJumpSeconds = 0.2f;
constexpr float kCleanerTravel = 1.5f;
constexpr float kCleanerRest = 2;
constexpr int kCleanerMoveTag = 7003;
constexpr int kMarkerSlots = 10;
constexpr int kMarkerZ = 75;
constexpr float kMarkerLift = 10;
// Longer than a cleaner's trip and the jump together (1.5 + 0.2 = 1.7 s), so an undisturbed trip
// has removed its dropping and stored the point before the marker shows.
constexpr float kMarkerDelay = 2;
constexpr float kMarkerRise = 40;
constexpr float kMarkerSeconds = 0.5f;
constexpr int kCleaningPigPicture = 902;
constexpr float kCleanerHomeTallY = 330;
constexpr float kCleanerHomeShortY = 286;
constexpr float kCleaningPigHomeTallY = 350;
constexpr float kCleaningPigHomeShortY = 306;
constexpr float kRobotHomeX = 30;
constexpr float kCleaningPigHomeX = 50;
}  // namespace

eng::Vec2 DroppingCorner::robotHome() const {
  return {kRobotHomeX, farm_.isTall() ? kCleanerHomeTallY : kCleanerHomeShortY};
}

eng::Vec2 DroppingCorner::cleaningPigHome() const {
  return {kCleaningPigHomeX, farm_.isTall() ? kCleaningPigHomeTallY : kCleaningPigHomeShortY};
}

int DroppingCorner::unchiTagOf(int no) const {
  for (size_t n = 0; n < unchiRows_.size(); ++n)
    if (unchiRows_[n].no == no) return kUnchiTagBase + static_cast<int>(n) + 1;
  return 0;
}

// Tag 703 gives n = 3 and so the third row's number. A tag outside the list, 0 included, gives 0
// instead of reading past the rows.
int DroppingCorner::unchiNoOf(int tag) const {
  const int n = tag - kUnchiTagBase;
  if (n < 1 || n > static_cast<int>(unchiRows_.size())) return 0;
  return unchiRows_[static_cast<size_t>(n - 1)].no;
}

// Asks the sprites and not the rows, because a cleaned dropping's row stays in unchiRows_ until
// the next initUnchiSet.
bool DroppingCorner::anyUnchiShown() const {
  for (size_t n = 1; n <= unchiRows_.size(); ++n)
    if (farm_.getChildByTag(kUnchiTagBase + static_cast<int>(n))) return true;
  return false;
}

void DroppingCorner::removeUnchiSprites() {
  // The larger of the two counts, so that a list longer than the number of places is cleared to
  // its end too.
  const int count = std::max(static_cast<int>(unchiRows_.size()), UnchiRules::kPlaces);
  for (int n = 1; n <= count; ++n) farm_.removeChildByTag(kUnchiTagBase + n);
}

void DroppingCorner::initUnchiSet() {
  if (farm_.items().groundKind == kFieldGround) return;
  // Must run before the list is replaced, since the old row count helps decide how many tags are
  // cleared.
  removeUnchiSprites();
  unchiRows_ = Util::getAllUnchiData();
  unchiShownX_.clear();
  unchiTouched_.assign(unchiRows_.size(), false);
  int tag = kUnchiTagBase;
  for (const UnchiRow& row : unchiRows_) {
    const eng::Vec2 shown = farm_.area()->unchiShown(row.pos_x, row.pos_y);
    unchiShownX_.push_back(shown.x);
    // Counts up even if the sprite cannot be made, so tags stay in step with the rows: if the
    // second of three fails, 701 and 703 are used.
    ++tag;
    auto sprite = Unchi::create();
    if (!sprite) continue;
    sprite->setPosition(shown);
    farm_.addChild(sprite, GameLayer::kUnchiZ, tag);
  }
}

void DroppingCorner::pigMakeUnchi(int index) {
  const FarmPig* pig = farm_.herd().pig(index);
  const Pigs* sprite = farm_.pigSprite(index);
  if (pig == nullptr || sprite == nullptr) return;
  // The field view shows no droppings and keeps no list of them: ask the store there.
  const bool fieldView = farm_.items().groundKind == kFieldGround;
  const std::vector<UnchiRow> rows = fieldView ? Util::getAllUnchiData() : unchiRows_;
  if (UnchiRules::leftOneLately(rows, pig->no)) return;
  if (!UnchiRules::liveDraw(eng::Random48::shared())) return;
  const int x = static_cast<int>(sprite->getPositionX());
  const int y = static_cast<int>(sprite->getPositionY());
  if (fieldView) {
    if (static_cast<int>(rows.size()) < UnchiRules::kPlaces) Util::regUnchidData(pig->no, x, y);
    return;
  }
  for (int tag = UnchiRules::kFirstTag; tag < UnchiRules::kFirstTag + UnchiRules::kPlaces; ++tag) {
    // A free tag only shows that there is room for one more. The new sprite's tag comes from its
    // row's position when initUnchiSet rebuilds the set.
    if (farm_.getChildByTag(tag)) continue;
    Util::regUnchidData(pig->no, x, y);
    break;
  }
  initUnchiSet();
}

void DroppingCorner::pigPastMakeUnchi(int no, double secondsAway) {
  UnchiRules::pigPastMakeUnchi(no, secondsAway, farm_.area()->bottom, eng::Random48::shared());
}

// --- By hand ---------------------------------------------------------------------------

void DroppingCorner::touchUnchiBegan(eng::Vec2 at) {
  for (size_t n = 0; n < unchiTouched_.size(); ++n) {
    const auto sprite = farm_.getChildByTag(kUnchiTagBase + static_cast<int>(n) + 1);
    if (sprite && sprite->getBoundingBox().containsPoint(at)) unchiTouched_[n] = true;
  }
}

// The place of release is not tested against the sprite: a marked dropping is cleaned wherever the
// finger lifts, and at.x only picks the side it jumps to.
void DroppingCorner::touchUnchiEnded(eng::Vec2 at) {
  for (size_t n = 0; n < unchiTouched_.size(); ++n) {
    if (!unchiTouched_[n]) continue;
    unchiTouched_[n] = false;
    cleanUnchi(kUnchiTagBase + static_cast<int>(n) + 1, at.x, unchiShownX_[n]);
  }
}

void DroppingCorner::cleanUnchi(int tag, float endX, float shownX) {
  // A finger lifted at x 100 from a dropping shown at 120 sends it 20 points left; lifted at 120
  // or beyond, it goes right.
  unchiJumpAway(tag, {endX < shownX ? -kHandJumpX : kHandJumpX, kJumpUp});
  farm_.sound("jump02.mp3");
  farm_.removeTutorialPointer(FarmTutorial::PointerEvent::DroppingCleaned);
}

void DroppingCorner::unchiJumpAway(int tag, eng::Vec2 by, int marker) {
  if (auto sprite = farm_.getChildByTag(tag)) sprite->runAction(eng::MoveBy::create(kJumpSeconds, by));
  // By row number: a new dropping may renumber the sprites meanwhile.
  const int no = unchiNoOf(tag);
  farm_.afterScene(kJumpSeconds, [this, no, marker] { deleteUnchi(unchiTagOf(no), marker); });
}

void DroppingCorner::deleteUnchi(int tag, int marker) {
  // Cleared before the early return, so that deleteUnchi(0) can free a cleaner whose dropping was
  // gone on arrival. A removal by hand clears them too, and sendCleaners may then give a new
  // target to a cleaner still on its way.
  robotBusy_ = false;
  cleaningPigBusy_ = false;
  if (tag == 0 || !farm_.getChildByTag(tag)) return;
  farm_.removeChildByTag(tag);
  const int no = unchiNoOf(tag);
  // No marker means no point: cleaning by hand or by the robot, or a cleaning pig's trip that got
  // no marker.
  if (marker == 0) {
    Util::deleUnchiData(no);
    return;
  }
  // The cleaning pig's point and the dropping it removes: both stored or neither, so a
  // kill before the marker has finished rising loses no point.
  if (PurchaseRecord::make(-1, [no] { return Util::deleUnchiData(no); })) paidMarkers_.push_back(marker);
}

// --- The cleaners ---------------------------------------------------------------------

void DroppingCorner::showCleaners() {
  if (farm_.items().robotPresent) {
    if (auto robot = eng::Sprite::create("item01.png")) {
      robot->setPosition(robotHome());
      farm_.addChild(robot, 0, GameLayer::kRobotTag);
    }
  }
  if (farm_.items().cleaningPigPresent) {
    if (auto cleaner = Pigs::create(kCleaningPigPicture)) {
      cleaner->setPosition(cleaningPigHome());
      cleaner->setFlippedX(true);
      farm_.addChild(cleaner, 0, GameLayer::kCleaningPigTag);
      cleaner->changePigImage(1, GameLayer::kCleaningPigTag, kCleaningPigPicture);
    }
  }
}

// Goes in row order, so an idle cleaner takes the first dropping still shown. Both cleaners can be
// sent to the same one; a cleaner that finds it gone calls deleteUnchi(0).
void DroppingCorner::sendCleaners() {
  for (size_t n = 0; n < unchiRows_.size(); ++n) {
    const int tag = kUnchiTagBase + static_cast<int>(n) + 1;
    const auto sprite = farm_.getChildByTag(tag);
    if (!sprite) continue;
    if (farm_.items().robotPresent && !robotBusy_ && farm_.getChildByTag(GameLayer::kRobotTag)) {
      // Set at once, otherwise the next dropping in this same loop would send the robot off again.
      robotBusy_ = true;
      funbaMove(tag, sprite->getPosition());
    }
    if (farm_.items().cleaningPigPresent && !cleaningPigBusy_ && farm_.getChildByTag(GameLayer::kCleaningPigTag)) {
      cleaningPigBusy_ = true;
      cleanPigMove(tag, sprite->getPosition());
    }
  }
}

void DroppingCorner::funbaMove(int tag, eng::Vec2 to) {
  auto robot = farm_.getChildByTag(GameLayer::kRobotTag);
  const int no = unchiNoOf(tag);
  auto move = eng::Sequence::create({eng::MoveTo::create(kCleanerTravel, to),
                                     eng::CallFunc::create([this, no] { funbaDeleteUnchi(unchiTagOf(no)); })});
  move->setTag(kCleanerMoveTag);
  robot->stopActionByTag(kCleanerMoveTag);
  robot->runAction(move);
}

void DroppingCorner::funbaDeleteUnchi(int tag) {
  if (auto sprite = farm_.getChildByTag(tag)) {
    unchiJumpAway(tag, {0, kJumpUp});
    farm_.sound("jump02.mp3");
  } else {
    deleteUnchi(0);
  }
  // Counted from arrival. The robot is normally free at 1.7 s and may take another dropping; the
  // way home is tried only at 1.5 + 2 = 3.5 s.
  farm_.afterScene(kCleanerRest, [this] { funbaGoHome(); });
}

void DroppingCorner::funbaGoHome() {
  auto robot = farm_.getChildByTag(GameLayer::kRobotTag);
  // A robot already on a new trip stays on it, since going home would stop that move through the
  // shared action tag.
  if (!robot || robotBusy_) return;
  auto move = eng::MoveTo::create(kCleanerTravel, robotHome());
  move->setTag(kCleanerMoveTag);
  robot->stopActionByTag(kCleanerMoveTag);
  robot->runAction(move);
}

void DroppingCorner::cleanPigMove(int tag, eng::Vec2 to) {
  auto cleaner = farm_.getChildByTag<Pigs>(GameLayer::kCleaningPigTag);
  cleaner->changePigImage(2, GameLayer::kCleaningPigTag, kCleaningPigPicture);
  cleaner->setFlippedX(to.x > cleaner->getPositionX());
  const int no = unchiNoOf(tag);
  const int marker = addCleaningPigMarker(to);
  auto move = eng::Sequence::create({eng::MoveTo::create(kCleanerTravel, to), eng::CallFunc::create([this, no, marker] {
                                       cleanPigDeleteUnchi(unchiTagOf(no), marker);
                                     })});
  move->setTag(kCleanerMoveTag);
  cleaner->stopActionByTag(kCleanerMoveTag);
  cleaner->runAction(move);
}

// The "1pt" marker of one trip, in the first free slot; its tag, 0 when none is free.
int DroppingCorner::addCleaningPigMarker(eng::Vec2 at) {
  // A slot stays taken while its marker exists, visible or not, so a marker tag belongs to one
  // trip at a time and paidMarkers_ can go by the tag.
  for (int slot = 0; slot < kMarkerSlots; ++slot) {
    const int marker = GameLayer::kMarkerFirstTag + slot;
    if (farm_.getChildByTag(marker)) continue;
    auto coin = eng::Sprite::create("1pt.png");
    if (!coin) return 0;
    coin->setPosition(at.x, at.y + kMarkerLift);
    coin->setOpacity(0);
    farm_.addChild(coin, kMarkerZ, marker);
    farm_.afterScene(kMarkerDelay, [this, marker] { cleanPigBonus(marker); });
    return marker;
  }
  return 0;
}

void DroppingCorner::cleanPigDeleteUnchi(int tag, int marker) {
  if (farm_.getChildByTag(tag)) {
    unchiJumpAway(tag, {0, kJumpUp}, marker);
    farm_.sound("jump02.mp3");
  } else {
    deleteUnchi(0);
  }
  farm_.afterScene(kCleanerRest, [this] { cleanPigGoHome(); });
}

void DroppingCorner::cleanPigGoHome() {
  auto cleaner = farm_.getChildByTag<Pigs>(GameLayer::kCleaningPigTag);
  if (!cleaner) return;
  cleaner->setFlippedX(cleaner->getPositionX() < kCleaningPigHomeX);
  if (cleaningPigBusy_) return;
  // The sleeping image waits for the way home and a 2 s rest. A new trip stops the whole sequence,
  // so the image does not change back under a pig on its way.
  auto move =
      eng::Sequence::create({eng::MoveTo::create(kCleanerTravel, cleaningPigHome()),
                             eng::DelayTime::create(kCleanerRest), eng::CallFunc::create([this] { cleanPigSleep(); })});
  move->setTag(kCleanerMoveTag);
  cleaner->stopActionByTag(kCleanerMoveTag);
  cleaner->runAction(move);
}

void DroppingCorner::cleanPigSleep() {
  if (auto cleaner = farm_.getChildByTag<Pigs>(GameLayer::kCleaningPigTag))
    cleaner->changePigImage(1, GameLayer::kCleaningPigTag, kCleaningPigPicture);
}

void DroppingCorner::cleanPigBonus(int marker) {
  auto coin = farm_.getChildByTag(marker);
  if (!coin) return;
  farm_.sound("coin07.mp3");
  coin->setOpacity(255);
  coin->runAction(eng::Sequence::create({eng::MoveBy::create(kMarkerSeconds, {0, kMarkerRise}),
                                         eng::FadeOut::create(kMarkerSeconds),
                                         eng::CallFunc::create([this, marker] { cleanPigBonus2(marker); })}));
}

void DroppingCorner::cleanPigBonus2(int marker) {
  // A dropping tapped away before the cleaning pig reached it: its point is paid now.
  const auto paid = std::find(paidMarkers_.begin(), paidMarkers_.end(), marker);
  const bool paidAlready = paid != paidMarkers_.end();
  // The next marker in this slot gets the same tag and would count as paid if the entry stayed.
  if (paidAlready) paidMarkers_.erase(paid);
  // With the point already stored by deleteUnchi the balance is only read; adding here would pay
  // it twice.
  const int points = paidAlready ? FarmPoints::read() : FarmPoints::add(1);
  if (points >= 0) farm_.setPoints(points);
  // Last: the marker's own action is running this.
  farm_.removeChildByTag(marker);
}
