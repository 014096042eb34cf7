#include "shell/MainScene.h"

#include "engine/ui/Menu.h"
#include "server/ErrPop.h"
#include "shell/MenuBar.h"

bool MainScene::initMainScene(SceneKind kind, const std::string& background, const BoolKey& soundKey) {
  basics_ = SceneBasics::begin(soundKey);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  // The back key opens the exit question also while an error popup is up.
  modals().allow(ExitConfirmPop::kKind, {ErrPop::kKind});
  if (!SceneBasics::addBackground(*this, background)) return false;
  auto bar = MenuBar::create(kind, basics_.soundOn, [this] { beforeMenuLeave(); });
  if (!bar) return false;
  addChild(bar, MenuBar::kZOrder, MenuBar::kTag);
  return true;
}

void MainScene::onKeyBackClicked() { exitPop_.open(*this, basics_.soundOn, exitPopHooks()); }
