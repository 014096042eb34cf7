#include "shipment/PigByeLayer.h"

#include "engine/Engine.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "shell/SceneBasics.h"
#include "shell/SceneFlow.h"
#include "shipment/GrowthCheck.h"
#include "shipment/ShipmentTexts.h"
#include "store/Util.h"

namespace {

constexpr float kFirstRequestDelay = 0.01f;
constexpr float kArrowInset = 25;  // screen arrows half over the popup's edge
// ... in its lower corners, below the rows: at the middle they hid the ranks and names.
constexpr float kScreenArrowDrop = 170;

}  // namespace

PigByeLayer::PigByeLayer()
    : view_{*this},
      report_(*this, {.checked = [this] { myHttpReqEnd(); },
                      .error = [this](int code) { ErrPop(code); },
                      .shipped = [this] { startFarewell(); }}),
      farewell_(view_),
      result_(view_),
      rankings_(view_, {.loading = [this] { myHttpReqStart(); },
                        .loaded = [this] { myHttpReqEnd(); },
                        .error = [this](int code) { ErrPop(code); }}) {}

std::shared_ptr<PigByeLayer> PigByeLayer::create() {
  auto scene = std::make_shared<PigByeLayer>();
  return scene->init() ? scene : nullptr;
}

// The back key is not answered here.
bool PigByeLayer::init() {
  const SceneBasics basics = SceneBasics::begin();
  view_.soundOn = basics.soundOn;
  view_.centreY = (basics.tall ? SceneBasics::kTallHeight : 480.0f) / 2;
  view_.japanese = Util::isJapanese(eng::Application::shared().getCurrentLanguage());
  eng::Audio::shared().preloadEffect("coin.mp3");
  eng::Audio::shared().preloadBackgroundMusic("dona3.mp3");
  setTouchEnabled(true);
  if (!SceneBasics::addBackground(*this, "bg_syukka.png")) return false;
  // A shipment the server took before the game was killed is finished first.
  ShipmentRecord::recover();
  myHttpReqStart();
  scheduleOnce([this](float) { report_.httpWrongChek(); }, kFirstRequestDelay, "httpWrongChek");
  return true;
}

// --- Checking and reporting ---------------------------------------------------

// --- Sequence -----------------------------------------------------------------

// The pig leaves on the truck; the points are credited once the farewell is up.
void PigByeLayer::startFarewell() {
  farewell_.start(
      report_.pig().bType, report_.breed().name, [this] { report_.credit(); }, [this] { pushBtn(); });
}

void PigByeLayer::onExit() {
  report_.credit();  // does nothing once credited
  eng::Scene::onExit();
}

// The farewell's button; the result's return button leads straight back to the farm.
void PigByeLayer::pushBtn() {
  farewell_.close();
  if (GrowthCheck::exempt(report_.pig().bType)) return changeScene();
  viewPointPop();
}

void PigByeLayer::viewPointPop() {
  if (!result_.viewPointPop(report_.shown(), [this] { changeScene(); })) return changeScene();
  screen_ = Screen::Result;
  addScreenArrows();
  result_.startTimeline([this] { menuEnable(); });
}

void PigByeLayer::menuEnable() {
  swipesEnabled_ = true;
  for (const auto& arrows : screenArrows()) arrows->setEnabled(true);
}

void PigByeLayer::rankingSelect(Screen screen) {
  view_.playEffect("click2.mp3");
  if (screen_ == Screen::Result) result_.moveResultOut();
  rankings_.clearRanking();
  screen_ = screen;
  addScreenArrows();
  if (screen == Screen::Result) return result_.rankView1();
  if (screen == Screen::BreedRanking) return rankings_.openBreedRanking(report_.subject());
  rankings_.openOwnerRanking(report_.subject());
}

void PigByeLayer::addScreenArrows() {
  removeChildByTag(kScreenArrowTag);
  removeChildByTag(kScreenNextTag);
  const int current = static_cast<int>(screen_);
  const auto add = [this](const char* picture, const char* pressed, float x, int tag, Screen to) {
    auto item = eng::MenuItemImage::create(picture, pressed, [this, to](eng::MenuItemImage*) { rankingSelect(to); });
    if (!item) return;
    auto menu = eng::Menu::create({item});
    menu->setPosition(x, view_.centreY - kScreenArrowDrop);
    menu->setEnabled(swipesEnabled_);
    addChild(menu, 7, tag);
  };
  if (screen_ != Screen::Result)
    add("arrow1_1.png", "arrow1_2.png", kArrowInset, kScreenArrowTag, static_cast<Screen>(current - 1));
  if (screen_ != Screen::OwnerRanking)
    add("arrow2_1.png", "arrow2_2.png", 320 - kArrowInset, kScreenNextTag, static_cast<Screen>(current + 1));
}

// --- Shared -------------------------------------------------------------------

// The indicator rests the screen arrows and the swipes until the answer is in.
void PigByeLayer::myHttpReqStart() {
  modals().close(kLoading);
  modals().open({.kind = kLoading,
                 .node = HttpLoading::create(view_.japanese),
                 .zOrder = HttpLoading::kZOrder,
                 .tag = HttpLoading::kTag,
                 .rests = screenArrows()});
}

void PigByeLayer::myHttpReqEnd() { modals().close(kLoading); }

std::vector<std::shared_ptr<eng::Menu>> PigByeLayer::screenArrows() const {
  return modals().menusTagged({kScreenArrowTag, kScreenNextTag});
}

void PigByeLayer::ErrPop(int code) {
  ::ErrPop::show(*this, ShipmentTexts::errors(), code, view_.japanese, [this] { closeBtn(); });
}

// Every error ends the visit; the pig is still on the farm unless the server took it.
void PigByeLayer::closeBtn() {
  ::ErrPop::close(*this);
  changeScene();
}

void PigByeLayer::changeScene() { SceneFlow::replaceWith(SceneKind::Farm); }

// --- Swipes -------------------------------------------------------------------

// The farewell and the error popups and the loading state rest the scene's touches while
// they are up.
bool PigByeLayer::onTouchBegan(const eng::Touch&) { return true; }

void PigByeLayer::onTouchEnded(const eng::Touch& touch) {
  if (!swipesEnabled_) return;
  const int dx = static_cast<int>(touch.getLocation().x - touch.getStartLocation().x);
  const int current = static_cast<int>(screen_);
  if (dx < -kSwipe && screen_ != Screen::OwnerRanking) return rankingSelect(static_cast<Screen>(current + 1));
  if (dx > kSwipe && screen_ != Screen::Result) return rankingSelect(static_cast<Screen>(current - 1));
  const int delta = rankings_.swipeTurn(touch.getStartLocation().y, touch.getLocation().y);
  if (delta != 0 && screen_ != Screen::Result) rankings_.pageSelect(delta);
}
