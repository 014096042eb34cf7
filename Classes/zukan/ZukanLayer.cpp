/*
 * Runs the picture book screen: one page of breed icons at a time, turned by arrows or swipes,
 * with popups for a tapped breed and for completion. Page turns go through pigView, which rebuilds
 * the whole page node, and nodes are found again by tag. A tap schedules a delayed call under
 * kOpenKey, which movement, a page turn, a popup or the exit question cancels. The book's popups
 * share the kind kBookPopup, so one is open at a time, and progress is recorded after showPopup.
 */
#include "zukan/ZukanLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/ErrPop.h"
#include "shell/GameFont.h"
#include "store/Util.h"
#include "zukan/ZukanBonusPop.h"
#include "zukan/ZukanBook.h"
#include "zukan/ZukanDetailPop.h"
#include "zukan/ZukanProgress.h"
#include "zukan/ZukanStars.h"
#include "zukan/ZukanSwipe.h"

namespace {

// Page layout on the short screen; the tall screen moves everything up by its shift.
constexpr float kColumnX[ZukanBook::kColumns] = {95, 225};
// Rows stand at 360, 245 and 130, and the arrows are level with the middle one.
constexpr float kTopRowY = 360;
constexpr float kRowStep = 115;
constexpr float kStarsBelow = 40;
constexpr eng::Vec2 kBadgeInset{6, 4};
constexpr float kBadgeBlink = 1;
constexpr float kArrowScale = 0.4f;
constexpr float kArrowInset = 22;
constexpr float kArrowY = kTopRowY - kRowStep;
constexpr float kPageLabelY = 40;
constexpr float kPageLabelSize = 22;
constexpr float kKiraAboveCentre = 85;
// An undiscovered breed is a dark silhouette.
constexpr uint8_t kSilhouetteOpacity = 70;

constexpr int kPopupZ = 900;  // above the menu bar, below the exit question
// Higher than kPopupZ, so the particles are drawn over the completion popup.
constexpr int kKiraZ = 950;
constexpr int kPageZ = 10;

// Gives a swipe time to leave the tap before the breed opens.
constexpr float kOpenDelay = 0.1f;
constexpr const char* kOpenKey = "openBreed";

std::string iconPicture(int breed) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_4.png", breed);
  return name;
}

}  // namespace

std::shared_ptr<ZukanLayer> ZukanLayer::create() {
  auto scene = std::make_shared<ZukanLayer>();
  return scene->init() ? scene : nullptr;
}

bool ZukanLayer::init() {
  if (!initMainScene(SceneKind::Zukan, "bg_zukan.png")) return false;
  // The exit question may open over a breed's or a bonus popup; no popup opens over another.
  modals().allow(ExitConfirmPop::kKind, {ErrPop::kKind, kBookPopup});
  eng::Audio::shared().preloadEffect("pika.mp3");
  eng::Audio::shared().preloadEffect("pageturn1.mp3");
  texts_ = ZukanTexts(Util::isJapanese(eng::Application::shared().getCurrentLanguage()));

  // Runs ahead of allPagesComplete, so that the answer rests on the migrated flags. That answer is
  // kept while the book is open: a last bonus claimed now brings the two rarest breeds at the next
  // opening.
  ZukanProgress::migratePageFlags();
  allPagesComplete_ = ZukanProgress::allPagesComplete();
  breeds_ = Util::getAboutAllData();
  if (breeds_.empty()) eng::log("zukan: no breed rows; the book shows pictures only");

  // Added before pigView, whose completion check looks the particles up.
  addKira();
  pigView(1);
  addPageLabel();
  return true;
}

void ZukanLayer::addKira() {
  auto kira = eng::ParticleSystem::create("kira.plist");
  if (!kira) {
    eng::log("zukan: kira.plist is missing");
    return;
  }
  // Kept idle until checkCompletion starts it with resetSystem.
  kira->stopSystem();
  addChild(kira, kKiraZ, kKiraTag);
}

void ZukanLayer::addPageLabel() {
  auto label = eng::Label::create(ZukanTexts::pageLabel(page_), kGameFont, kPageLabelSize);
  label->setColor(eng::colors::kBlack);
  label->setPosition(screenCentre().x, kPageLabelY + shift());
  addChild(label, kPageZ, kPageLabelTag);
}

// The old page goes with its icons, badges, stars and arrows before the new one takes its tag, so
// lookups by kPageTag find the current page. discovered_ is read anew first because addBreed and
// checkCompletion rely on it. The completion check comes last, so that a popup opens over a
// finished page.
void ZukanLayer::pigView(int page) {
  page_ = std::clamp(page, 1, ZukanBook::kPageCount);
  discovered_ = ZukanProgress::discoveredBreeds();
  removeChildByTag(kPageTag);
  auto pageNode = eng::Node::create();
  addChild(pageNode, kPageZ, kPageTag);

  const std::vector<int> breeds = ZukanBook::breedsOnPage(page_, allPagesComplete_);
  for (size_t i = 0; i < breeds.size(); ++i) addBreed(*pageNode, breeds[i], static_cast<int>(i));
  addArrows(*pageNode);
  checkCompletion(breeds);
}

// A breed without a picture gets no node at all, neither badge nor stars, so breedAt cannot find
// it either.
bool ZukanLayer::addBreed(eng::Node& page, int breed, int indexOnPage) {
  auto icon = eng::Sprite::create(iconPicture(breed));
  if (!icon) {
    eng::log("zukan: picture %s is missing", iconPicture(breed).c_str());
    return false;
  }
  const ZukanBook::Slot slot = ZukanBook::slotOf(indexOnPage, breed);
  const eng::Vec2 place(kColumnX[slot.column], kTopRowY - kRowStep * static_cast<float>(slot.row) + shift());
  icon->setPosition(place);
  if (discovered_.count(breed) == 0) {
    icon->setColor(eng::colors::kBlack);
    icon->setOpacity(kSilhouetteOpacity);
  }
  page.addChild(icon, 0, kIconTagBase + breed);

  if (ZukanProgress::isNew(breed)) {
    if (auto badge = eng::Sprite::create("osirase_new.png")) {
      const eng::Size size = icon->getContentSize();
      // The upper right corner of the icon, drawn in by the inset: for an icon of 80 x 60 the
      // offset is 34, 26.
      badge->setPosition(place + eng::Vec2(size.width / 2 - kBadgeInset.x, size.height / 2 - kBadgeInset.y));
      badge->runAction(eng::RepeatForever::create(eng::Blink::create(kBadgeBlink, 1)));
      page.addChild(badge, 1, kBadgeTagBase + breed);
    }
  }

  // A breed without a row is treated as having rarity 0.
  const std::optional<BreedRow> row = ZukanBook::findBreed(breeds_, breed);
  if (auto stars = ZukanStars::create(row ? row->rare : 0)) {
    stars->setPosition(place - eng::Vec2(0, kStarsBelow));
    page.addChild(stars, 1, kStarsTagBase + breed);
  }
  return true;
}

void ZukanLayer::addArrows(eng::Node& page) {
  auto arrows = eng::Menu::create();
  const float y = kArrowY + shift();
  const float width = eng::Director::shared().getVisibleSize().width;
  // The button's callback keeps copies of this and tag, since the locals of addArrows are gone by
  // the time it runs.
  auto add = [this, &arrows, y](const char* normal, const char* pressed, int tag, float x) {
    auto arrow =
        eng::MenuItemImage::create(normal, pressed, [this, tag](eng::MenuItemImage*) { aboutPageSelect(tag); });
    if (!arrow) {
      eng::log("zukan: arrow picture %s is missing", normal);
      return;
    }
    arrow->setScale(kArrowScale);
    arrow->setPosition(x, y);
    arrows->addItem(arrow, 0, tag);
  };
  if (page_ > 1) add("arrow1_1.png", "arrow1_2.png", kPrevArrowTag, kArrowInset);
  if (page_ < ZukanBook::kPageCount) add("arrow2_1.png", "arrow2_2.png", kNextArrowTag, width - kArrowInset);
  // A page built while the exit question is open must start with its arrows off, because the hook
  // reached only the menu of that moment.
  arrows->setEnabled(!isExitPopOpen());
  page.addChild(arrows, 2, kArrowMenuTag);
}

// The page bonus goes first. If its popup opens, mayOpen refuses a second one below, and the full
// completion stays due for a later page view.
void ZukanLayer::checkCompletion(const std::vector<int>& breedsShown) {
  if (ZukanProgress::isPageBonusDue(page_, breedsShown, discovered_)) compBonusPop(page_);
  if (!ZukanProgress::isFullCompletionDue(allPagesComplete_) || !modals().mayOpen(kBookPopup)) return;
  if (auto kira = getChildByTag<eng::ParticleSystem>(kKiraTag)) {
    kira->setPosition(screenCentre() + eng::Vec2(0, kKiraAboveCentre));
    kira->resetSystem();
  }
  playEffect("pika.mp3");
  fullCompBonusPop();
}

void ZukanLayer::pageChange(bool forward) {
  // A breed tapped on the old page is no longer under the finger.
  unschedule(kOpenKey);
  const int before = page_;
  pigView(ZukanBook::turnedPage(page_, forward));
  if (auto label = getChildByTag<eng::Label>(kPageLabelTag)) label->setString(ZukanTexts::pageLabel(page_));
  // At the first or last page turnedPage can give the same number back; the page is then redrawn
  // but makes no sound.
  if (page_ != before) playEffect("pageturn1.mp3");
}

void ZukanLayer::aboutPageSelect(int arrowTag) {
  if (arrowTag == kPrevArrowTag) pageChange(false);
  if (arrowTag == kNextArrowTag) pageChange(true);
}

void ZukanLayer::setStatusPop(int breed) {
  if (!modals().mayOpen(kBookPopup)) return;
  const int shipped = Util::getPigShipmentSum(breed);
  // A breed with no shipments has no details to show, so a tap on it does nothing.
  if (shipped == 0) return;
  const std::optional<BreedRow> row = ZukanBook::findBreed(breeds_, breed);
  if (!row) {
    eng::log("zukan: breed %d has no row in the breed list", breed);
    return;
  }
  playEffect("click2.mp3");
  // The braces fill Shipped in its declared order, count and then best price.
  auto popup = ZukanDetailPop::create(*row, breed, {shipped, Util::getPigMaxPrice(breed)}, texts_, screenCentre(),
                                      [this] { deleteStatusPop(); });
  if (!popup) return;
  showPopup(popup);
  ZukanProgress::markSeen(breed);
}

void ZukanLayer::compBonusPop(int page) {
  if (!modals().mayOpen(kBookPopup)) return;
  // Without its pictures the popup is not shown and the bonus stays due for a later view.
  auto popup = ZukanBonusPop::createPageBonus(page, texts_, screenCentre(), [this] { deleteStatusPop(); });
  if (!popup) return;
  showPopup(popup);
  ZukanProgress::claimPageBonus(page);
}

void ZukanLayer::fullCompBonusPop() {
  if (!modals().mayOpen(kBookPopup)) return;
  auto popup = ZukanBonusPop::createFullCompletion(
      texts_, screenCentre(), [this] { deleteStatusPop(); }, [this] { jyaanMusic(); });
  if (!popup) return;
  showPopup(popup);
  // A return above leaves the completion due, so it is tried again at a later view.
  ZukanProgress::markFullCompletionShown();
}

void ZukanLayer::jyaanMusic() { playEffect("jyaan.mp3"); }

void ZukanLayer::showPopup(const std::shared_ptr<eng::Node>& popup) {
  unschedule(kOpenKey);
  // The back key still opens the exit question over it.
  if (!modals().open({.kind = kBookPopup,
                      .node = popup,
                      .zOrder = kPopupZ,
                      .tag = kPopupTag,
                      .back = eng::ModalLayer::Back::ToScene}))
    return;
  // The popup's lower edge would cut the page number in half.
  showPageLabel(false);
}

void ZukanLayer::showPageLabel(bool shown) {
  if (auto label = getChildByTag(kPageLabelTag)) label->setVisible(shown);
}

void ZukanLayer::deleteStatusPop() {
  showPageLabel(true);
  // Last: closing releases the button whose callback is running.
  modals().close(kBookPopup);
}

// The timer opens the breed, not the lifting of the finger: a finger that rests in place and one
// that lifts within 0.1 seconds lead to the same popup. A result of 0 from breedAt means no icon
// was hit.
bool ZukanLayer::onTouchBegan(const eng::Touch& touch) {
  touchStart_ = touch.getLocation();
  if (const int breed = breedAt(touchStart_); breed > 0)
    scheduleOnce([this, breed](float) { setStatusPop(breed); }, kOpenDelay, kOpenKey);
  return true;
}

void ZukanLayer::onTouchMoved(const eng::Touch& touch) {
  if (ZukanSwipe::leftTap(touchStart_, touch.getLocation())) unschedule(kOpenKey);
}

void ZukanLayer::onTouchEnded(const eng::Touch& touch) {
  // A stroke whose moves were not reported still counts as leaving the tap.
  if (ZukanSwipe::leftTap(touchStart_, touch.getLocation())) unschedule(kOpenKey);
  // The condition asks whether a turn was made, not in which direction: a backward swipe is a
  // filled optional holding false.
  if (const std::optional<bool> forward = ZukanSwipe::pageTurn(touchStart_, touch.getLocation())) pageChange(*forward);
}

ExitConfirmPop::Hooks ZukanLayer::exitPopHooks() {
  // A breed tapped just before the key stays shut: the question comes first.
  return {[this] {
            unschedule(kOpenKey);
            enablePageArrows(false);
          },
          [this] { enablePageArrows(true); }};
}

void ZukanLayer::enablePageArrows(bool enabled) {
  if (auto page = getChildByTag(kPageTag))
    if (auto arrows = page->getChildByTag<eng::Menu>(kArrowMenuTag)) arrows->setEnabled(enabled);
}

// Icons, badges and stars are all children of the page and are told apart by tag range. Tags above
// kIconTagBase and below kBadgeTagBase are taken as icons, so the two bases must lie more than 904
// apart, the highest breed number shown.
int ZukanLayer::breedAt(const eng::Vec2& point) const {
  const auto page = getChildByTag(kPageTag);
  if (!page) return 0;
  for (const auto& child : page->getChildren()) {
    const int tag = child->getTag();
    if (tag > kIconTagBase && tag < kBadgeTagBase && child->containsWorldPoint(point)) return tag - kIconTagBase;
  }
  return 0;
}

eng::Vec2 ZukanLayer::screenCentre() const {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}

float ZukanLayer::shift() const { return isTall() ? SceneBasics::kTallShift : 0; }

// The sound setting is asked at each call, so callers need not check it.
void ZukanLayer::playEffect(const char* name) const {
  if (isSoundOn()) eng::Audio::shared().playEffect(name);
}
