#include "shell/ExitConfirmPop.h"

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"

namespace {

constexpr float kBackgroundScale = 1.1f;
constexpr float kFontSize = 16;
constexpr float kButtonPadding = 10;

}  // namespace

const char* ExitConfirmPop::questionText(int language) {
  return language == eng::kLanguageJapanese ? "ゲームを終了します" : "Do you finish a game?";
}

void ExitConfirmPop::open(eng::Scene& scene, bool soundOn, Hooks hooks) {
  if (isOpen()) return;
  auto background = eng::Sprite::create("popupB.png");
  auto yes = eng::MenuItemImage::create("popup_button_yes.png", "popup_button_yes_.png",
                                        [this](eng::MenuItemImage*) { keyBackClickedYes(); });
  auto no = eng::MenuItemImage::create("popup_button_no.png", "popup_button_no_.png",
                                       [this](eng::MenuItemImage*) { keyBackClickedNo(); });
  if (!background || !yes || !no) {
    eng::log("exit popup pictures are missing");
    return;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);
  const float height = background->getContentSize().height * kBackgroundScale;

  // The scene's buttons and menu bar rest under the question, as its touches do.
  background->setScale(kBackgroundScale);
  auto popup = TouchGuard::around(background, centre);

  auto label = eng::Label::create(questionText(eng::Application::shared().getCurrentLanguage()), "Helvetica",
                                  kFontSize);
  label->setColor(eng::colors::kBlack);
  label->setPosition(centre + eng::Vec2(0, height * 0.15f));
  popup->addChild(label, 1);

  auto buttons = eng::Menu::create({yes, no});
  buttons->alignItemsHorizontallyWithPadding(kButtonPadding);
  buttons->setPosition(centre - eng::Vec2(0, height * 0.2f));
  popup->addChild(buttons, 1);

  scene.addChild(popup, kZOrder, kTag);
  scene_ = &scene;
  soundOn_ = soundOn;
  touchWasEnabled_ = scene.isTouchEnabled();
  hooks_ = std::move(hooks);
  scene.setTouchEnabled(false);
  if (hooks_.onOpen) hooks_.onOpen();
}

void ExitConfirmPop::keyBackClickedYes() {
  clickSound();
  eng::Director::shared().end();
}

void ExitConfirmPop::keyBackClickedNo() {
  clickSound();
  eng::Scene* scene = scene_;
  Hooks hooks = std::move(hooks_);
  scene_ = nullptr;
  hooks_ = {};
  scene->setTouchEnabled(touchWasEnabled_);
  // Last: removing the popup releases the button whose callback is running.
  if (hooks.onClose) hooks.onClose();
  scene->removeChildByTag(kTag);
}

void ExitConfirmPop::clickSound() const {
  if (soundOn_) eng::Audio::shared().playEffect("click2.mp3");
}
