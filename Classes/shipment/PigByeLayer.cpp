#include "shipment/PigByeLayer.h"

#include "engine/Engine.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "shell/PopupBuilder.h"
#include "server/FormBody.h"
#include "server/HttpLoading.h"
#include "server/ServerCall.h"
#include "shell/SceneFlow.h"
#include "shipment/BreedName.h"
#include "shipment/FarewellLines.h"
#include "shipment/GrowthCheck.h"
#include "shipment/RankingView.h"
#include "shipment/ShipmentRecord.h"
#include "shipment/ShipmentTexts.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr float kFirstRequestDelay = 0.01f;
constexpr float kTruckDelay = 1.0f;
constexpr float kByePopDelay = 3.5f;
constexpr float kMusicEnd = 10.0f;
constexpr float kDriveTime = 3.0f;
constexpr float kDriveRise = 74;
constexpr float kPigAboveCentre = 40;
constexpr int kStoredWeightBase = 120;  // the weight column counts from 120 kg

}  // namespace

std::shared_ptr<PigByeLayer> PigByeLayer::create() {
  auto scene = std::make_shared<PigByeLayer>();
  return scene->init() ? scene : nullptr;
}

// The back key is not answered here.
bool PigByeLayer::init() {
  basics_ = SceneBasics::begin();
  japanese_ = Util::isJapanese(eng::Application::shared().getCurrentLanguage());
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
  char frame[32];
  std::snprintf(frame, sizeof frame, "pig%03d_7.png", pig_.bType);
  if (auto picture = eng::Sprite::createWithSpriteFrameName(frame)) {
    picture->setPosition(160, centreY() + kPigAboveCentre);
    addChild(picture, 1, kPigTag);
  } else {
    eng::log("no picture %s", frame);
  }
  scheduleOnce([this](float) { truckMove(); }, kTruckDelay, "truckMove");
  scheduleOnce([this](float) { viewByePop(); }, kByePopDelay, "viewByePop");
  scheduleOnce([this](float) { stopBye2Music(); }, kMusicEnd, "stopBye2Music");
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

// --- Farewell -----------------------------------------------------------------

void PigByeLayer::truckMove() {
  if (basics_.soundOn) eng::Audio::shared().playBackgroundMusic("dona3.mp3", false);
  if (auto picture = getChildByTag(kPigTag)) {
    picture->runAction(
        eng::Spawn::create({eng::MoveBy::create(kDriveTime, {0, kDriveRise}), eng::ScaleTo::create(kDriveTime, 0.0f)}));
  }
}

void PigByeLayer::stopBye2Music() { eng::Audio::shared().stopBackgroundMusic(); }

void PigByeLayer::viewByePop() {
  const int index = eng::Random48::shared().pick(FarewellLines::kCount);
  PopupDescription description;
  description.frame = "popupB.png";
  description.centre = eng::Vec2(160, centreY());
  const float h = PopupBuilder::frameSize(description).height;
  const bool split = BreedName::isSplit(breed_.name);
  description.parts = {
      PopupDescription::Text{
          .text = BreedName::twoLines(breed_.name), .size = split ? 16.0f : 20.0f, .offset = {0, h * 0.22f}, .tag = 1},
      PopupDescription::Text{.text = FarewellLines::shown(index, pig_.bType, japanese_),
                             .size = 15,
                             .color = eng::colors::kRed,
                             .offset = {0, -h * 0.05f},
                             .tag = 2}};
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -h * 0.32f};
  description.buttonsZ = 1;
  description.buttonsTag = 3;
  description.answer = [this](bool) { pushBtn(); };
  if (auto popup = PopupBuilder::build(description))
    modals().open({.kind = kFarewell, .node = popup, .zOrder = 10, .tag = kByePopTag});
  if (stored_) ShipmentRecord::credit(*stored_);
}

void PigByeLayer::onExit() {
  if (stored_) ShipmentRecord::credit(*stored_);  // does nothing once credited
  eng::Scene::onExit();
}

void PigByeLayer::pushBtn() {
  if (modals().isOpen(kFarewell)) {
    if (basics_.soundOn) eng::Audio::shared().stopBackgroundMusic();
    modals().close(kFarewell);
    if (GrowthCheck::exempt(pig_.bType)) return changeScene();
    return viewPointPop();
  }
  changeScene();
}

// --- Shared -------------------------------------------------------------------

// The indicator rests the screen arrows and the swipes until the answer is in.
void PigByeLayer::myHttpReqStart() {
  modals().close(kLoading);
  modals().open({.kind = kLoading,
                 .node = HttpLoading::create(japanese_),
                 .zOrder = HttpLoading::kZOrder,
                 .tag = HttpLoading::kTag,
                 .rests = screenArrows()});
}

void PigByeLayer::myHttpReqEnd() { modals().close(kLoading); }

std::vector<std::shared_ptr<eng::Menu>> PigByeLayer::screenArrows() const {
  return modals().menusTagged({kScreenArrowTag, kScreenNextTag});
}

void PigByeLayer::ErrPop(int code) {
  ::ErrPop::show(*this, ShipmentTexts::errors(), code, japanese_, [this] { closeBtn(); });
}

// Every error ends the visit; the pig is still on the farm unless the server took it.
void PigByeLayer::closeBtn() {
  ::ErrPop::close(*this);
  changeScene();
}

void PigByeLayer::changeScene() { SceneFlow::replaceWith(SceneKind::Farm); }

void PigByeLayer::playEffect(const char* name) const {
  if (basics_.soundOn) eng::Audio::shared().playEffect(name);
}

float PigByeLayer::centreY() const { return (basics_.tall ? SceneBasics::kTallHeight : 480.0f) / 2; }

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
  if (delta == 0) return;
  if (screen_ == Screen::BreedRanking) typePigRankingPageSelect(delta);
  if (screen_ == Screen::OwnerRanking) ownerRankpageSelect(delta);
}
