#include "shipment/PigByeLayer.h"

#include "engine/Engine.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/FormBody.h"
#include "server/HttpLoading.h"
#include "server/ServerCall.h"
#include "shell/SceneBasics.h"
#include "shell/SceneFlow.h"
#include "shipment/GrowthCheck.h"
#include "shipment/ShipmentRecord.h"
#include "shipment/ShipmentTexts.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr float kFirstRequestDelay = 0.01f;
constexpr int kStoredWeightBase = 120;  // the weight column counts from 120 kg
constexpr float kArrowInset = 25;       // screen arrows half over the popup's edge
// ... in its lower corners, below the rows: at the middle they hid the ranks and names.
constexpr float kScreenArrowDrop = 170;

}  // namespace

PigByeLayer::PigByeLayer()
    : view_{*this},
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
  scheduleOnce([this](float) { httpWrongChek(); }, kFirstRequestDelay, "httpWrongChek");
  return true;
}

// --- Checking and reporting ---------------------------------------------------

int PigByeLayer::randomTen() const { return eng::Random48::shared().pick(10); }

void PigByeLayer::httpWrongChek() {
  ownerNo_ = Settings::get(SettingsKeys::ownerNo);
  FormBody body;
  body.addOwner("owner", ownerNo_).add("cash", randomTen());
  ServerCall::send(Endpoints::wrongCheck, body, shared_from_this(), eng::LateAnswer::Drop,
                   [this](const ServerAnswer& answer) { httpWrongChekCB(answer); });
}

bool PigByeLayer::loadPig() {
  const int pigNo = Settings::get(SettingsKeys::pigNo_key);
  const std::optional<PigRow> pig = Util::getPigData(pigNo);
  if (!pig || pig->isAlive == 0) {
    eng::log("no living pig %d to ship", pigNo);
    return false;
  }
  const std::optional<BreedRow> breed = Util::getAbout(pig->bType);
  if (!breed) {
    eng::log("no breed %d for pig %d", pig->bType, pigNo);
    return false;
  }
  pig_ = *pig;
  breed_ = *breed;
  weightKg_ = pig_.weight + kStoredWeightBase;
  feedCount_ = static_cast<int>(Util::split(pig_.food, ' ').size());
  return true;
}

void PigByeLayer::httpWrongChekCB(const ServerAnswer& answer) {
  myHttpReqEnd();
  if (!answer.usable()) return ErrPop(answer.popupCode());
  const std::string& serverTime = answer.text();
  if (!eng::readDateTime(serverTime)) {
    eng::log("server time unreadable");
    return ErrPop(ServerAnswer::kFailedPopup);
  }
  ownerNo_ = Settings::get(SettingsKeys::ownerNo);
  if (!loadPig()) return ErrPop(kNoPigPopup);
  TamperCheck::forThisDevice().verify();
  const double age = Util::pastGmtTimeAdjustCheck(serverTime, Util::pastTimeCheck(pig_.arrival));
  if (!GrowthCheck::grown(age, breed_.lifeSpan, pig_.bType)) return ErrPop(ShipmentTexts::kGrowthRefused);
  const bool eventRunning = Settings::get(SettingsKeys::isEvent) && Settings::get(SettingsKeys::eventStatus) == 0;
  price_ = ShipmentPrice::of({breed_.maxPrice, weightKg_, pig_.bType, feedCount_, eventRunning});
  byeSend(pig_.no, pig_.arrival, pig_.bType, pig_.nType, weightKg_, pig_.food, price_.price, ownerNo_);
}

void PigByeLayer::byeSend(int pigNo, const std::string& arrival, int bType, int nType, int weight,
                          const std::string& food, int price, int owner) {
  // Every value is encoded: the arrival and meal texts hold blanks.
  FormBody body;
  body.add("pigNo", pigNo)
      .add("arrival", arrival)
      .add("bType", bType)
      .add("nType", nType)
      .add("weight", weight)
      .add("food", food)
      .add("price", price)
      .addOwner("owner", owner)
      .add("rand", randomTen());
  // The report is kept whatever is on screen by then: the server has shipped the pig.
  ServerCall::send(Endpoints::bye, body, shared_from_this(), eng::LateAnswer::Deliver,
                   [this](const ServerAnswer& answer) { byeSendCB(answer); });
}

void PigByeLayer::byeSendCB(const ServerAnswer& answer) {
  if (!answer.usable()) return ErrPop(answer.popupCode());
  const std::optional<ShipmentFigures> figures = ShipmentFigures::read(answer.fields());
  if (!figures) {
    // Not taken as shipped: a second report later gets the server's first answer.
    eng::log("shipment answer unreadable: %s", answer.text().c_str());
    return ErrPop(ServerAnswer::kFailedPopup);
  }
  settle(*figures);
  const int storedWeight = weightKg_ - kStoredWeightBase;
  const ShipmentRecord::Entry entry{pig_.no, pig_.bType, price_.price,
                                    storedWeight != pig_.weight ? std::optional<int>(storedWeight) : std::nullopt};
  if (!ShipmentRecord::store(entry)) return ErrPop(ServerAnswer::kFailedPopup);
  stored_ = entry;
  // Replaced while the report was out (a restart): no farewell will come to credit it.
  if (!isRunning()) {
    ShipmentRecord::credit(entry);
    return;
  }
  figures_ = *figures;
  startFarewell();
}

// A report repeated after its answer was lost is counted as the server took it the first
// time; the points and the figures shown follow the server's settlement.
void PigByeLayer::settle(const ShipmentFigures& figures) {
  if (!figures.settledPrice || !figures.settledWeight) return;
  if (*figures.settledPrice != price_.price || *figures.settledWeight != weightKg_) {
    eng::log("shipment of pig %d settled at %d kg, %d pt (reported %d kg, %d pt)", pig_.no, *figures.settledWeight,
             *figures.settledPrice, weightKg_, price_.price);
  }
  price_ = ShipmentPrice::settledAt(price_, *figures.settledPrice);
  weightKg_ = *figures.settledWeight;
}

// --- Sequence -----------------------------------------------------------------

// The pig leaves on the truck; the points are credited once the farewell is up.
void PigByeLayer::startFarewell() {
  farewell_.start(
      pig_.bType, breed_.name,
      [this] {
        if (stored_) ShipmentRecord::credit(*stored_);
      },
      [this] { pushBtn(); });
}

void PigByeLayer::onExit() {
  if (stored_) ShipmentRecord::credit(*stored_);  // does nothing once credited
  eng::Scene::onExit();
}

void PigByeLayer::pushBtn() {
  if (farewell_.isOpen()) {
    farewell_.close();
    if (GrowthCheck::exempt(pig_.bType)) return changeScene();
    return viewPointPop();
  }
  changeScene();
}

void PigByeLayer::viewPointPop() {
  const ShipmentResult::Shown shown{breed_.name, pig_.arrival, feedCount_, weightKg_, price_, figures_};
  if (!result_.viewPointPop(shown, [this] { pushBtn(); })) return changeScene();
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
  const ShipmentRankings::Subject subject{pig_.bType, breed_.name, ownerNo_};
  if (screen == Screen::BreedRanking) return rankings_.openBreedRanking(subject);
  rankings_.openOwnerRanking(subject);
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
