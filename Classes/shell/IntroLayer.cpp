#include "shell/IntroLayer.h"

#include <cmath>

#include "bridge/InappPurchase.h"
#include "bridge/InterfaceJNI.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TextBox.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "server/MasterTables.h"
#include "shell/GameFont.h"
#include "shipment/ShipmentRecord.h"
#include "server/OwnerRegistration.h"
#include "server/ServerCall.h"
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

struct DialogTexts {
  const char* prompt;
  const char* caption;
  const char* gameName;
  const char* placeholder;
};

DialogTexts dialogTexts(bool japanese) {
  if (japanese) return {"まずはオーナー名の設定だ", "オーナー名", "ホグマイア", "10文字以内で入力"};
  return {"Your name is?", "Nickname", "Hogmire", "Limited to 20 letters"};
}

void loadSheet(const std::string& name) {
  if (!eng::SpriteFrameCache::shared().addSpriteFramesWithFile(name))
    eng::log("sprite sheet %s is missing", name.c_str());
}

// A picture of the dialog; a missing one is logged and left out.
void place(eng::Node& scene, const char* picture, float x, float y, int z, int tag) {
  auto sprite = eng::Sprite::create(picture);
  if (!sprite) {
    eng::log("picture %s is missing", picture);
    return;
  }
  sprite->setPosition(x, y);
  scene.addChild(sprite, z, tag);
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
  const DialogTexts texts = dialogTexts(japanese_);
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const float up = shift();
  place(*this, "ojicon.png", 45, 400 + up, 1, kIconTag);
  place(*this, "coment2.png", 188, 400 + up, 1, kBubbleTag);
  place(*this, "popupA.png", cx, 190 + up, 1, kPanelTag);
  place(*this, "menubar05_1.png", cx, 315 + up, 2, kTitleBarTag);

  // Wrapped inside the bubble: the refusals and the reception hint are longer than the prompt.
  constexpr float kPromptWidth = 176;
  auto prompt = eng::Label::create(texts.prompt, kGameFont, 15, eng::Size(kPromptWidth, 0), eng::TextAlignment::Center);
  prompt->setColor(eng::colors::kBlack);
  prompt->setPosition(193, 402 + up);
  addChild(prompt, 3, kPromptTag);

  auto caption = eng::Label::create(texts.caption, kGameFont, 20);
  caption->setColor(eng::colors::kBlack);
  caption->setPosition(cx, 262 + up);
  addChild(caption, 3, kCaptionTag);

  auto box = eng::TextBox::create(eng::Size(186, 30), "nyuryoku.png");
  auto ok = eng::MenuItemImage::create("popup_button_ok.png", "popup_button_ok_.png",
                                       [this](eng::MenuItemImage*) { pushBtn(); });
  if (!box || !ok) {
    eng::log("registration dialog pictures are missing");
    return false;
  }
  if (mode_ == OwnerRegistration::Mode::Again) setPrompt(OwnerRegistration::againText(japanese_), false);
  box->setPlaceholder(texts.placeholder);
  box->setFontName(kGameFont);
  box->setFontSize(10);
  box->setFontColor(eng::colors::kBlack);
  box->setPlaceholderFontColor(eng::colors::kBlack);
  box->setMaxLength(OwnerRegistration::kEnglishLimit);
  box->setReturnType(eng::ReturnKeyType::Done);
  box->setPosition(cx, 225 + up);
  addChild(box, 3, kNameBoxTag);

  auto gameName = eng::Label::create(texts.gameName, kGameFont, 20);
  gameName->setColor(eng::colors::kBlack);
  gameName->setPosition(cx + 55, 188 + up);
  addChild(gameName, 3, kGameNameTag);

  auto menu = eng::Menu::create({ok});
  menu->setPosition(cx, 135 + up);
  addChild(menu, 3, kOkMenuTag);
  setTouchEnabled(true);
  return true;
}

void IntroLayer::setPrompt(const std::string& text, bool red) {
  if (auto prompt = getChildByTag<eng::Label>(kPromptTag)) {
    prompt->setString(text);
    prompt->setColor(red ? eng::colors::kRed : eng::colors::kBlack);
  }
}

void IntroLayer::setOkEnabled(bool enabled) {
  if (auto menu = getChildByTag<eng::Menu>(kOkMenuTag)) menu->setEnabled(enabled);
}

void IntroLayer::pushBtn() {
  // No sound setting exists before the first registration.
  eng::Audio::shared().playEffect("click2.mp3");
  const auto box = getChildByTag<eng::TextBox>(kNameBoxTag);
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
  if (!getChildByTag(kNameBoxTag)) showRegistrationDialog();
}

// Any start-up popup is a retry: the whole scene runs again.
void IntroLayer::closeBtn() {
  ::ErrPop::close(*this);
  SceneFlow::replaceWith(SceneKind::Intro);
}
