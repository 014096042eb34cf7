#include "option/OptionLayer.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "option/OptionErrors.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "shell/MenuBar.h"
#include "shell/PopupBuilder.h"
#include "shell/ScenePopup.h"
#include "store/Util.h"

namespace {

constexpr float kMainMenuY = 230;
constexpr float kMenuPadding = 10;

// "titlebar07_1.png" -> "titlebar07_2.png": the pressed picture has 2 for the final 1.
std::string pressedOf(const std::string& image) {
  std::string pressed = image;
  const size_t extension = pressed.rfind('.');
  if (extension != std::string::npos && extension > 0 && pressed[extension - 1] == '1') pressed[extension - 1] = '2';
  return pressed;
}

}  // namespace

std::shared_ptr<OptionLayer> OptionLayer::create() {
  auto scene = std::make_shared<OptionLayer>();
  return scene->init() ? scene : nullptr;
}

bool OptionLayer::init() {
  if (!initMainScene(SceneKind::Option, "bg_option.png")) return false;
  // The back key's question comes up over anything the scene shows, drawn on top; while a
  // request is in flight the loading state keeps the key for itself.
  modals().allow(ExitConfirmPop::kKind, {eng::ModalLayer::kAnyOther});
  // A request sent by a timer may start under the question.
  modals().allow(kLoadingKind, {ExitConfirmPop::kKind});
  japanese_ = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
  soundOn_ = isSoundOn();
  pushOn_ = Settings::get(SettingsKeys::isPush);
  breeds_ = Util::getAboutAllData();
  return setDefaultBtn();
}

// --- Main menu ------------------------------------------------------------

const char* OptionLayer::menuImage(MenuButton button) {
  switch (button) {
    case MenuButton::History: return "titlebar07_1.png";
    case MenuButton::Ranking: return "titlebar08_1.png";
    case MenuButton::Settings: return "titlebar09_1.png";
    case MenuButton::Support: return "titlebar13_1.png";
    case MenuButton::Credit: return "titlebar14_1.png";
    case MenuButton::Rule: break;
  }
  return "titlebar12_1.png";
}

bool OptionLayer::setDefaultBtn() {
  auto menu = eng::Menu::create();
  for (int n = 1; n <= 6; ++n) {
    const auto button = static_cast<MenuButton>(n);
    const std::string image = menuImage(button);
    auto item = eng::MenuItemImage::create(image, pressedOf(image), [this, button](eng::MenuItemImage*) {
      if (button <= MenuButton::Settings)
        pushDefaultBtn(button);
      else
        pushUrlBtn(button);
    });
    if (!item) {
      eng::log("options menu picture %s is missing", image.c_str());
      return false;
    }
    menu->addItem(item, 0, n);
  }
  menu->alignItemsVerticallyWithPadding(kMenuPadding);
  menu->setPosition(eng::Director::shared().getVisibleSize().width / 2, kMainMenuY + up());
  addChild(menu, kScreenZ, kMainMenuTag);
  return true;
}

void OptionLayer::pushDefaultBtn(MenuButton button) {
  auto menu = getChildByTag<eng::Menu>(kMainMenuTag);
  if (!menu) return;
  playEffect("click2.mp3");
  // One press only: the menu is on its way out.
  menu->setEnabled(false);
  const eng::Vec2 away(kMenuSlideX, menu->getPosition().y);
  menu->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::MoveTo::create(kMenuSlideTime, away), eng::FadeOut::create(kMenuFadeTime)}),
       eng::CallFunc::create([this, button] { changeMenu(button); })}));
}

void OptionLayer::pushUrlBtn(MenuButton button) {
  playEffect("click2.mp3");
  const WebPage::Page page = button == MenuButton::Support  ? WebPage::Page::Support
                             : button == MenuButton::Credit ? WebPage::Page::Credit
                                                            : WebPage::Page::Rule;
  WebPage::open(page);
}

void OptionLayer::changeMenu(MenuButton button) {
  removeChildByTag(kMainMenuTag);
  switch (button) {
    case MenuButton::History: return shipmentView();
    case MenuButton::Ranking: return rankTop();
    default: return optionView();
  }
}

// --- Screens and leaving --------------------------------------------------

PopupDescription OptionLayer::page() const {
  PopupDescription description;
  description.frame = "popupD.png";
  description.frameTag = kFrameTag;
  description.centre = eng::Vec2(eng::Director::shared().getVisibleSize().width / 2, kFrameY + up());
  description.buttons = PopupDescription::Buttons::None;
  return description;
}

std::shared_ptr<eng::Node> OptionLayer::openScreen(const std::string& titleBar, bool framed) {
  removeChildByTag(kScreenTag);
  auto screen = buildScreen(titleBar, framed);
  if (screen) addChild(screen, kScreenZ, kScreenTag);
  return screen;
}

PopupDescription OptionLayer::titledPage(const std::string& titleBar, float rise, std::function<void()> onClose) const {
  PopupDescription description = page();
  const eng::Vec2 barOffset(0, kTitleBarY - kFrameY + rise);
  description.parts = {PopupDescription::Picture{.name = titleBar, .offset = barOffset, .z = 5, .tag = kTitleBarTag}};
  description.buttons = PopupDescription::Buttons::Corner;
  description.buttonsOffset = barOffset + eng::Vec2(kCloseFromCentre, 0);
  description.buttonsZ = 6;
  description.buttonsTag = kCloseMenuTag;
  description.answer = [onClose = std::move(onClose)](bool) { onClose(); };
  return description;
}

std::shared_ptr<eng::Node> OptionLayer::buildScreen(const std::string& titleBar, bool framed) {
  PopupDescription description = titledPage(titleBar, 0, [this] { refreshScene(); });
  if (!framed) description.frame.clear();
  return PopupBuilder::build(description);
}

void OptionLayer::refreshScene() {
  playEffect("button14.mp3");
  SceneFlow::replaceWith(SceneKind::Option);
}

void OptionLayer::changeScene() { SceneFlow::replaceWith(SceneKind::Farm); }

std::shared_ptr<eng::Menu> OptionLayer::screenMenu(int tag) const {
  const auto screen = getChildByTag(kScreenTag);
  return screen ? screen->getChildByTag<eng::Menu>(tag) : nullptr;
}

void OptionLayer::keepMenuBarLive(const char* kind) {
  // Asked again each time: the sound switch builds the bar anew.
  modals().passThrough(kind, modals().menusTagged({MenuBar::kTag}));
}

bool OptionLayer::openPopup(const std::shared_ptr<eng::Node>& popup, int zOrder, int tag,
                            std::vector<std::shared_ptr<eng::Menu>> rests) {
  keepMenuBarLive(kPopupKind);
  return ScenePopup::open(modals(), kPopupKind, popup, zOrder, tag, std::move(rests));
}

// --- Loading state, error popup, back key ---------------------------------

// The indicator rests the scene's touches, the screen's close button and the back key;
// the menu bar may still leave the scene.
void OptionLayer::myHttpReqStart() {
  modals().close(kLoadingKind);
  keepMenuBarLive(kLoadingKind);
  modals().open({.kind = kLoadingKind,
                 .node = HttpLoading::create(japanese_),
                 .zOrder = HttpLoading::kZOrder,
                 .tag = HttpLoading::kTag,
                 .rests = {screenMenu(kCloseMenuTag)}});
}

void OptionLayer::myHttpReqEnd() { modals().close(kLoadingKind); }

void OptionLayer::ErrPop(int code) {
  // The name button rests under an error about the name.
  modals().restUnder(::ErrPop::kKind, {screenMenu(kNameMenuTag)});
  ::ErrPop::show(*this, OptionErrors::table(), code, japanese_, [this, code] { closeBtn(code); });
}

void OptionLayer::closeBtn(int code) {
  ::ErrPop::close(*this);
  if (OptionErrors::leavesForFarm(code)) return changeScene();
  // A failed name request took the settings popup away; it comes back, so the player can
  // try again instead of facing an empty scene.
  if (!getChildByTag(kScreenTag)) optionView();
}

void OptionLayer::sendRequest(const Endpoint& endpoint, const FormBody& body, ServerCall::Receiver receive) {
  ++requestsOut_;
  ServerCall::send(endpoint, body, shared_from_this(), eng::LateAnswer::Drop,
                   [this, receive = std::move(receive)](const ServerAnswer& answer) {
                     --requestsOut_;
                     receive(answer);
                   });
}

void OptionLayer::onKeyBackClicked() {
  // A request in flight must end in its own answer, also one sent without the loading state
  // (with it, the loading state keeps the key).
  if (requestsOut_ > 0) return;
  exitPop_.open(*this, soundOn_);
}

void OptionLayer::playEffect(const char* name) const {
  if (soundOn_) eng::Audio::shared().playEffect(name);
}
