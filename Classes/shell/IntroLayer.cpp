#include "shell/IntroLayer.h"

#include <cmath>

#include "bridge/InappPurchase.h"
#include "bridge/InterfaceJNI.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TextBox.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "server/MasterTables.h"
#include "shipment/ShipmentRecord.h"
#include "server/OwnerRegistration.h"
#include "server/ServerCall.h"
#include "shell/RegistrationDialog.h"
#include "shell/SceneFlow.h"
#include "store/PurchaseRecord.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

const char* const kEffects[] = {"jyaan.mp3",  "click2.mp3", "button14.mp3",
                                "coin07.mp3", "jump02.mp3", "hand-drum01.mp3"};
const char* const kLoops[] = {"eating2.mp3", "Small_car_engine1.mp3"};
const char* const kFarmSheets[] = {"pigs.plist",  "pigs3.plist", "pigs4.plist",
                                   "pigs5.plist", "pigs6.plist", "pigs7.plist"};

void loadSheet(const std::string& name) {
  if (!eng::SpriteFrameCache::shared().addSpriteFramesWithFile(name))
    eng::log("sprite sheet %s is missing", name.c_str());
}

}  // namespace

std::shared_ptr<IntroLayer> IntroLayer::create() {
  auto scene = std::make_shared<IntroLayer>();
  return scene->init() ? scene : nullptr;
}

// The back key is not answered here.
bool IntroLayer::init() {
  basics_ = SceneBasics::begin();
  language_ = eng::Application::shared().getCurrentLanguage();
  japanese_ = Util::isJapanese(language_);
  loadSheetsAndSounds();
  const OwnerRecovery::Found key = OwnerRegistration::resume();
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  if (!SceneBasics::addBackground(*this, "bg_option.png")) return false;
  if (ownerNo != 0) {
    setTouchEnabled(false);
    // A damaged or emptied database is mended before anything reads it; the points and
    // the owner live in the settings and stay.
    Util::checkDatabase(language_);
    // A shipment the server took or a purchase the database took before the game died
    // is finished here, so the points are right when the farm opens.
    ShipmentRecord::recover();
    PurchaseRecord::recover();
    // Point packs the store charged and the game has not credited yet (late answers,
    // or a process killed in between) come again now.
    InappPurchase::restoreTransactions();
    if (key.outcome == OwnerRecovery::Outcome::Lost) {
      // Nothing can prove this owner any more: the farm stays, the owner starts anew.
      MasterTables::refresh(language_);
      scheduleOnce([this](float) { ownerLostPop(); }, kRegistDelay, "ownerLost");
      return true;
    }
    OwnerRecovery::keepCopy(key.key);
    startChain();
    return true;
  }
  return showRegistrationDialog();
}

void IntroLayer::loadSheetsAndSounds() const {
  const char* const sheets[] = {"pigs2.plist",
                                "parts.plist",
                                japanese_ ? "parts2.plist" : "parts2_en.plist",
                                "parts3.plist",
                                japanese_ ? "parts4.plist" : "parts4_en.plist",
                                "foods.plist"};
  for (const char* sheet : sheets) loadSheet(sheet);
  for (const char* effect : kEffects) eng::Audio::shared().preloadEffect(effect);
  for (const char* loop : kLoops) eng::Audio::shared().preloadBackgroundMusic(loop);
}

void IntroLayer::startChain() {
  MasterTables::refresh(language_);
  myHttpReqStart();
  scheduleOnce([this](float) { follow(StartupChain::begin()); }, kChainDelay, "timeCheck");
}

// --- Registration dialog --------------------------------------------------

bool IntroLayer::showRegistrationDialog() {
  if (!RegistrationDialog::show(*this, japanese_, shift(), [this] { pushBtn(); })) return false;
  if (mode_ == OwnerRegistration::Mode::Again) setPrompt(OwnerRegistration::againText(japanese_), false);
  setTouchEnabled(true);
  return true;
}

void IntroLayer::setPrompt(const std::string& text, bool red) {
  if (auto prompt = std::dynamic_pointer_cast<eng::Label>(RegistrationDialog::part(*this, kPromptTag))) {
    prompt->setString(text);
    prompt->setColor(red ? eng::colors::kRed : eng::colors::kBlack);
  }
}

void IntroLayer::setOkEnabled(bool enabled) {
  if (auto menu = std::dynamic_pointer_cast<eng::Menu>(RegistrationDialog::part(*this, kOkMenuTag)))
    menu->setEnabled(enabled);
}

void IntroLayer::pushBtn() {
  // No sound setting exists before the first registration.
  eng::Audio::shared().playEffect("click2.mp3");
  const auto box = std::dynamic_pointer_cast<eng::TextBox>(RegistrationDialog::part(*this, kNameBoxTag));
  ownerName_ = box ? box->getText() : std::string();
  setOkEnabled(false);
  const auto check = OwnerRegistration::check(ownerName_, japanese_);
  if (check != OwnerRegistration::NameCheck::Ok) {
    setPrompt(OwnerRegistration::refusal(check, japanese_), true);
    setOkEnabled(true);
    return;
  }
  myHttpReqStart();
  scheduleOnce([this](float) { ownerRegist(); }, kRegistDelay, "ownerRegist");
}

void IntroLayer::ownerRegist() {
  const std::string uuid = InterfaceJNI::getUUID();
  eng::log("uuid:%s", uuid.c_str());
  regist_owner(uuid);
}

void IntroLayer::regist_owner(const std::string& uuid) {
  ServerCall::send(Endpoints::owners, OwnerRegistration::body(uuid, ownerName_), shared_from_this(),
                   eng::LateAnswer::Deliver, [this](const ServerAnswer& answer) { regist_ownerCB(answer); });
}

void IntroLayer::regist_ownerCB(const ServerAnswer& answer) {
  const auto outcome = OwnerRegistration::receive(answer, ownerName_, language_, mode_);
  switch (outcome.kind) {
    case OwnerRegistration::Outcome::Kind::Registered: changeScene(); return;
    case OwnerRegistration::Outcome::Kind::NoConnection:
      myHttpReqEnd();
      setPrompt(OwnerRegistration::noConnectionText(japanese_), true);
      setOkEnabled(true);
      return;
    case OwnerRegistration::Outcome::Kind::Popup:
      myHttpReqEnd();
      ErrPop(outcome.popup);
      return;
  }
}

// --- Start-up chain -------------------------------------------------------

void IntroLayer::send(StartupRequest request) {
  // The scene is kept alive until the answer came: the event results may arrive
  // after the farm has opened and are still stored.
  ServerCall::send(StartupChain::endpoint(request), StartupChain::body(request), shared_from_this(),
                   eng::LateAnswer::Deliver,
                   [this, request](const ServerAnswer& answer) { follow(StartupChain::receive(request, answer)); });
}

void IntroLayer::follow(const StartupStep& step) {
  // A start-up scene that a newer one replaced (a return from the background) stops
  // here: its answer is kept, but the newer chain asks the rest.
  if (replacedByANewerStart()) {
    eng::log("start-up chain replaced; stopped");
    return;
  }
  for (const StartupRequest request : step.send) send(request);
  if (step.ownerRefused) {
    unschedule("slide");
    unschedule("changeScene");
    myHttpReqEnd();
    // A copy holding another key of this owner is tried by a new start.
    if (OwnerRecovery::restoreAfterRefusal(Settings::get(SettingsKeys::ownerNo)))
      SceneFlow::replaceWith(SceneKind::Intro);
    else
      ownerLostPop();
    return;
  }
  if (step.popup != 0) {
    // Every start-up popup is a retry; a hand-over already planned must not open the
    // farm over it.
    unschedule("slide");
    unschedule("changeScene");
    myHttpReqEnd();
    ErrPop(step.popup);
    return;
  }
  if (step.handOver) handOver();
}

bool IntroLayer::replacedByANewerStart() const {
  // A replacement takes effect before the frame's answers are handed out.
  const eng::Scene* running = eng::Director::shared().getRunningScene();
  return running != nullptr && running != this && dynamic_cast<const IntroLayer*>(running) != nullptr;
}

void IntroLayer::handOver() {
  // The chain's answers came: the server took the token, which the copy now holds too.
  OwnerRecovery::confirmCopy();
  scheduleOnce([this](float) { myHttpReqMove(); }, kSlideDelay, "slide");
  scheduleOnce([this](float) { changeScene(); }, kFarmDelay, "changeScene");
}

void IntroLayer::changeScene() {
  for (const char* sheet : kFarmSheets) loadSheet(sheet);
  SceneFlow::replaceWith(SceneKind::Farm);
}

// --- Loading animation and popups -----------------------------------------

void IntroLayer::myHttpReqStart() { HttpLoading::start(*this, japanese_); }
void IntroLayer::myHttpReqEnd() { HttpLoading::end(*this); }
void IntroLayer::myHttpReqMove() { HttpLoading::move(*this); }

void IntroLayer::ErrPop(int code) {
  if (!isRunning()) return;  // an answer that arrived after the farm opened
  ::ErrPop::show(*this, ErrPopTable::startup(), code, japanese_, [this] { closeBtn(); });
}

void IntroLayer::ownerLostPop() {
  if (!isRunning()) return;
  ::ErrPop::show(*this, ErrPopTable::startup(), ErrPopTable::kOwnerCode, japanese_, [this] { registerAgain(); });
}

void IntroLayer::registerAgain() {
  ::ErrPop::close(*this);
  mode_ = OwnerRegistration::Mode::Again;
  if (!getChildByTag(RegistrationDialog::kDialogTag)) showRegistrationDialog();
}

// Any start-up popup is a retry: the whole scene runs again.
void IntroLayer::closeBtn() {
  ::ErrPop::close(*this);
  SceneFlow::replaceWith(SceneKind::Intro);
}
