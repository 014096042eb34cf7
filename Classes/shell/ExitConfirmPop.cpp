/*
 * Builds a yes/no question with PopupBuilder and hands it to the scene's modal layer. A non-null
 * scene_ marks the question as open: open() sets it only once the layer has accepted the popup, so
 * a missing picture or a refusal leaves no state to undo. The "no" answer clears it again, and the
 * sound choice and hooks are held from open() until then.
 */
#include "shell/ExitConfirmPop.h"

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/PopupBuilder.h"

namespace {

constexpr float kBackgroundScale = 1.1f;
constexpr float kFontSize = 16;

}  // namespace

const char* ExitConfirmPop::questionText(int language) {
  return language == eng::kLanguageJapanese ? "ゲームを終了します" : "Do you finish a game?";
}

void ExitConfirmPop::open(eng::Scene& scene, bool soundOn, Hooks hooks) {
  if (isOpen()) return;
  PopupDescription description;
  description.frame = "popupB.png";
  description.frameScale = kBackgroundScale;
  // Both offsets below are shares of this height, so the frame has to be described before it is
  // measured.
  const float height = PopupBuilder::frameSize(description).height;
  description.parts = {PopupDescription::Text{.text = questionText(eng::Application::shared().getCurrentLanguage()),
                                              .size = kFontSize,
                                              .offset = {0, height * 0.15f}}};
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -height * 0.2f};
  description.buttonsZ = 1;
  // The callback holds a bare `this`, so this object must outlive the popup.
  description.answer = [this](bool yes) { yes ? keyBackClickedYes() : keyBackClickedNo(); };
  auto popup = PopupBuilder::build(description);
  if (!popup) {
    eng::log("exit popup pictures are missing");
    return;
  }
  // The scene's buttons, menu bar and touches rest under the question; the key does
  // nothing more while it is up.
  if (!scene.modals().open(
          {.kind = kKind, .node = popup, .zOrder = kZOrder, .tag = kTag, .back = eng::ModalLayer::Back::Ignore}))
    return;
  scene_ = &scene;
  soundOn_ = soundOn;
  hooks_ = std::move(hooks);
  if (hooks_.onOpen) hooks_.onOpen();
}

void ExitConfirmPop::keyBackClickedYes() {
  clickSound();
  // scene_ stays set here, so another press of the key while the application ends opens nothing.
  eng::Director::shared().end();
}

void ExitConfirmPop::keyBackClickedNo() {
  clickSound();
  eng::Scene* scene = scene_;
  // The members are emptied before onClose runs, so the hook already sees isOpen() as false; the
  // locals keep the scene and the hook usable.
  Hooks hooks = std::move(hooks_);
  scene_ = nullptr;
  hooks_ = {};
  if (hooks.onClose) hooks.onClose();
  // Last: closing releases the button whose callback is running.
  scene->modals().close(kKind);
}

void ExitConfirmPop::clickSound() const {
  if (soundOn_) eng::Audio::shared().playEffect("click2.mp3");
}
