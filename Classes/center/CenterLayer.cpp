/*
 * Builds the center's scene with its main menu and supplies what its pages share: the points
 * label, the page frame, and the opening and closing of popups and errors. A pressed entry slides
 * the menu away, and only then does changeMenu open the chosen page under kSubPageTag. Going back
 * doesn't undo any of this; refreshScene replaces the whole scene. Parts are looked up by tag when
 * needed, so a lookup may find nothing and its callers have to allow for null.
 */
#include "center/CenterLayer.h"

#include "bridge/InappPurchase.h"
#include "center/CenterErrors.h"
#include "center/SocialPage.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/ErrPop.h"
#include "shell/GameFont.h"
#include "shell/MenuBar.h"
#include "shell/ScenePopup.h"
#include "store/SettingsKeys.h"

namespace {

constexpr int kReviewAfterLogins = 2;
constexpr float kMenuPadding = 20;
// Well past the right edge of the 320-wide layout, so the menu ends its slide out of sight.
constexpr float kSlideToX = 700;
constexpr float kPointSize = 18;
// The points bar sits right under the menu bar; page titles below it.
constexpr float kBelowMenuBar = 47;
constexpr float kSubPageTitleY = 365;

// The order must match the cases in changeMenu: the first picture is entry 1, the piglets, and the
// last is entry 4, the guide. Reordering one alone would open the wrong page.
const char* const kEntryPictures[] = {"titlebar01", "titlebar02", "titlebar10", "titlebar03"};

}  // namespace

// Returns null if any step of init fails, so the caller never gets a half-built scene.
std::shared_ptr<CenterLayer> CenterLayer::create() {
  auto scene = std::make_shared<CenterLayer>();
  return scene->init() ? scene : nullptr;
}

// init registers a plain `this` for the store's callbacks. Without this removal the store could
// call a scene that no longer exists; it also runs when init has failed.
CenterLayer::~CenterLayer() { InappPurchase::removeDelegate(this); }

bool CenterLayer::init() {
  InappPurchase::setDelegate(this);
  japanese_ = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
  // The background, touches, keys, the sound flag and the generator's fresh seed.
  if (!initMainScene(SceneKind::Center, "bg_center.png", SettingsKeys::isSoundInCenter)) return false;
  // The back key's question comes up over anything the center shows, drawn on top; a
  // tutorial step may come up over an error. A pending point pack keeps the key for itself.
  modals().allow(ExitConfirmPop::kKind, {eng::ModalLayer::kAnyOther});
  modals().allow(kTutorialKind, {::ErrPop::kKind});
  points_ = Settings::get(SettingsKeys::point_key);
  tutorialStep_ = Settings::get(SettingsKeys::tutorial_step);
  // The comparison is strict, so the request first comes at a count of 3. It is made each time the
  // scene is built, including a rebuild by refreshScene.
  if (Settings::get(SettingsKeys::login_count) > kReviewAfterLogins)
    eng::Application::shared().messageBox("request_review", "review");
  if (!setPointBar()) return false;

  // Counted once per scene and then handed to item purchases and switches.
  pigsRaised_ = PigletPurchase::countPigsRaised();
  eng::log("buta sum : %d", pigsRaised_);
  if (!setMenuBtn() || !setDefaultBtn()) return false;
  if (japanese_ && !setNoticeBubble()) return false;

  // Only steps 1 and 6 start something here. The arrow of step 6 stands 40 above the first entry,
  // at 390 on the short screen.
  if (tutorialStep_ == 1) tutorialView(1);
  if (tutorialStep_ == 6) stepArrowView(kStep6ArrowTag, 160, kFirstEntryY + kArrowAboveMenu + shift());
  return true;
}

// Parts placed from the top add the whole shift, and parts around the middle add half of it,
// because the middle rises by only half of the extra height.
float CenterLayer::shift() const { return isTall() ? SceneBasics::kTallShift : 0; }

void CenterLayer::clickSound() const {
  if (isSoundOn()) eng::Audio::shared().playEffect("click2.mp3");
}

bool CenterLayer::setPointBar() {
  auto bar = eng::Sprite::create("ptbar.png");
  if (!bar) {
    eng::log("points bar picture is missing");
    return false;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Size size = bar->getContentSize();
  bar->setPosition(visible.width - size.width / 2 - 5, visible.height - kBelowMenuBar - size.height / 2);
  addChild(bar, 10, kPointBarTag);
  // The box is 0.7 of the bar's width and its centre lies 0.05 left of the bar's, so the
  // right-aligned digits end 0.3 of the width right of the middle: 30 on a bar 100 wide. The "0"
  // is replaced by showPoints below.
  auto label =
      eng::Label::create("0", kGameFont, kPointSize, eng::Size(size.width * 0.7f, 0), eng::TextAlignment::Right);
  label->setColor(eng::colors::kBlack);
  label->setPosition(bar->getPositionX() - size.width * 0.05f, bar->getPositionY());
  addChild(label, 11, kPointLabelTag);
  showPoints(points_);
  return true;
}

// Sets the member and the label together so they can't drift apart. Change the points through
// here; if the label isn't there, only the member changes.
void CenterLayer::showPoints(int points) {
  points_ = points;
  if (auto label = getChildByTag<eng::Label>(kPointLabelTag)) label->setString(std::to_string(points));
}

// The shell's bar already stands (MainScene builds it); this keeps the name the center's
// callers use and checks it is there.
bool CenterLayer::setMenuBtn() { return getChildByTag(MenuBar::kTag) != nullptr; }

bool CenterLayer::setDefaultBtn() {
  auto menu = eng::Menu::create();
  float height = 0;
  for (int entry = 1; entry <= 4; ++entry) {
    const std::string stem = kEntryPictures[entry - 1];
    auto item = eng::MenuItemImage::create(stem + "_1.png", stem + "_2.png",
                                           [this, entry](eng::MenuItemImage*) { pushDefaultBtn(entry); });
    if (!item) {
      eng::log("main menu picture %s is missing", stem.c_str());
      return false;
    }
    height = item->getContentSize().height;
    menu->addItem(item, 0, entry);
  }
  menu->alignItemsVerticallyWithPadding(kMenuPadding);
  // The menu is placed by its middle, so this works back from where the first entry should be.
  // With entries 40 high the total is 220 and the middle goes to 260 on the short screen, which
  // puts the first entry's centre at 350. `height` is the last picture's, so the four must be
  // equally high.
  const float total = 4 * height + 3 * kMenuPadding;
  menu->setPosition(160, kFirstEntryY + shift() - (total / 2 - height / 2));
  addChild(menu, 20, kMainMenuTag);
  return true;
}

bool CenterLayer::setNoticeBubble() {
  auto bubble = eng::MenuItemImage::create("coment.png", "coment.png", [this](eng::MenuItemImage*) { pushUrlBtn(); });
  if (!bubble) {
    eng::log("notice bubble picture is missing");
    return false;
  }
  bubble->setScaleY(2.0f);
  // The menu has to stay a direct child of the notice node: it has no tag, and everyMenu finds it
  // by going through that node's children.
  auto notice = eng::Menu::create({bubble});
  notice->setPosition(160, 70 + shift() / 2);
  const struct {
    const char* text;
    eng::Color3B color;
    float dy;
  } lines[] = {{"公式twitterはじめたぞ", eng::colors::kBlack, 9},
               {"フォローよろしくな！", eng::Color3B{0, 0, 255}, -9}};
  auto node = eng::Node::create();
  node->addChild(notice, 0);
  for (const auto& line : lines) {
    auto label = eng::Label::create(line.text, kGameFont, 14);
    label->setColor(line.color);
    label->setPosition(160, notice->getPositionY() + line.dy);
    node->addChild(label, 1);
  }
  addChild(node, 20, kNoticeTag);
  return true;
}

// The menu is disabled at the first press, so a second press during the slide is ignored and two
// pages can't be opened.
void CenterLayer::pushDefaultBtn(int entry) {
  auto menu = getChildByTag<eng::Menu>(kMainMenuTag);
  if (!menu || !menu->isEnabled()) return;
  clickSound();
  menu->setEnabled(false);
  menu->runAction(
      eng::Spawn::create({eng::MoveTo::create(0.5f, {kSlideToX, menu->getPositionY()}), eng::FadeOut::create(0.1f)}));
  // Runs beside the slide and waits the same 0.5 seconds, so the page appears once the menu is
  // gone. If one of the two times changes, the other must follow.
  menu->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this, entry] {
                                           removeChildByTag(kNoticeTag);
                                           changeMenu(entry);
                                           // Last: the menu's own action runs this callback.
                                           removeChildByTag(kMainMenuTag);
                                         })}));
}

// Tutorial arrows are moved for every entry, and only entry 1 takes them to the piglet page. Entry
// 4 is handled by the default case.
void CenterLayer::changeMenu(int entry) {
  moveTutorialArrows(entry == 1);
  switch (entry) {
    case 1: newPigBtn(); break;
    case 2: newItemBtn(); break;
    case 3: pointBuyBtn(); break;
    default: aboutGameBtn(); break;
  }
}

// The old page is removed first, so there is at most one node under kSubPageTag. It is gone even
// when the new one can't be built, and callers must stop on null.
std::shared_ptr<eng::Node> CenterLayer::openSubPage(const std::string& titlePicture) {
  removeChildByTag(kSubPageTag);
  // The title picture is the page's frame, its close cross at the top right corner.
  PopupDescription description;
  description.frame = titlePicture;
  description.frameTag = kSubPageTitleTag;
  description.centre = eng::Vec2(160, kSubPageTitleY + shift());
  // Needs `frame` to be set already. The close cross is placed from this size, 5 inside the
  // title's upper right corner.
  const eng::Size title = PopupBuilder::frameSize(description);
  description.buttons = PopupDescription::Buttons::Corner;
  description.buttonsOffset = {title.width / 2 - 5, title.height / 2 - 5};
  description.buttonsZ = 1;
  description.buttonsTag = kSubPageMenuTag;
  description.answer = [this](bool) { refreshScene(); };
  auto page = PopupBuilder::build(description);
  if (!page) {
    eng::log("page pictures are missing: %s", titlePicture.c_str());
    return nullptr;
  }
  addChild(page, 20, kSubPageTag);
  return page;
}

// The new scene starts with fresh members: it reads the points and the tutorial step from Settings
// again and opens on the main menu.
void CenterLayer::refreshScene() {
  if (isSoundOn()) eng::Audio::shared().playEffect("button14.mp3");
  SceneFlow::replaceWith(SceneKind::Center);
}

void CenterLayer::pushUrlBtn() { eng::Application::shared().messageBox("twitter_url", SocialPage::address()); }

// The menus lie at different depths, so they are gathered in four ways: by tag in the scene, in
// the open page, in the item page, and inside the notice. A menu that none of these finds isn't
// rested under the popups that use this list, so a new one must be added here.
std::vector<std::shared_ptr<eng::Menu>> CenterLayer::everyMenu() const {
  std::vector<std::shared_ptr<eng::Menu>> menus = modals().menusTagged({MenuBar::kTag, kMainMenuTag});
  for (const int tag : {kSubPageMenuTag, kRankMenuTag, kPackMenuTag, kFlagMenuTag}) {
    if (auto menu = pageMenu(tag)) menus.push_back(std::move(menu));
  }
  if (auto slots = findItemMenu()) menus.push_back(std::move(slots));
  if (auto notice = getChildByTag(kNoticeTag)) {
    for (const auto& child : notice->getChildren()) {
      if (auto menu = std::dynamic_pointer_cast<eng::Menu>(child)) menus.push_back(std::move(menu));
    }
  }
  return menus;
}

std::shared_ptr<eng::Menu> CenterLayer::pageMenu(int tag) const {
  auto page = getChildByTag(kSubPageTag);
  return page ? page->getChildByTag<eng::Menu>(tag) : nullptr;
}

bool CenterLayer::openPopup(const std::shared_ptr<eng::Node>& popup, int zOrder, int tag,
                            std::vector<std::shared_ptr<eng::Menu>> rests) {
  return ScenePopup::open(modals(), kPopupKind, popup, zOrder, tag, std::move(rests));
}

// The modal layer closes by kind; the tag only picks the node to keep. It must be fetched before
// closing, while it can still be found in the scene.
std::shared_ptr<eng::Node> CenterLayer::closePopup(int tag) {
  auto keep = getChildByTag(tag);
  modals().close(kPopupKind);
  return keep;
}

// The leading :: is needed because inside the class plain ErrPop means this method. The menus are
// named before show, so they are already set to rest when the error opens, and its button comes
// back through closeBtn.
void CenterLayer::ErrPop(int code) {
  // Every menu of the scene rests under it.
  modals().restUnder(::ErrPop::kKind, everyMenu());
  ::ErrPop::show(*this, CenterErrors::table(), code, japanese_, [this] { closeBtn(); });
}

void CenterLayer::closeBtn() {
  clickSound();
  // Last: removing the popup releases the button whose callback is running.
  ::ErrPop::close(*this);
}
