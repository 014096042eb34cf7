#pragma once

#include <functional>

namespace eng {
class Scene;
}

// The "finish the game?" question the device back key opens on the main scenes. A scene
// keeps one as a member and calls open() from onKeyBackClicked(); however often the key
// is pressed, one question is shown. "yes" ends the application, "no" closes it.
class ExitConfirmPop {
 public:
  static constexpr int kTag = 8800;
  // Above every popup and guide: the farm's key may open the question over one of them.
  static constexpr int kZOrder = 5000;
  static constexpr const char* kKind = "exit";  // in the scene's modal rules

  // Scene-specific extras: the farm also disables and re-enables its food buttons.
  struct Hooks {
    std::function<void()> onOpen;
    std::function<void()> onClose;
  };

  ExitConfirmPop() = default;
  ExitConfirmPop(const ExitConfirmPop&) = delete;
  ExitConfirmPop& operator=(const ExitConfirmPop&) = delete;

  // Shows the question on `scene` through its modal layer; nothing when already open,
  // when the scene's rules refuse it or when a picture is missing.
  void open(eng::Scene& scene, bool soundOn, Hooks hooks = {});
  bool isOpen() const { return scene_ != nullptr; }

  static const char* questionText(int language);

 private:
  void keyBackClickedYes();
  void keyBackClickedNo();
  void clickSound() const;

  eng::Scene* scene_ = nullptr;
  bool soundOn_ = false;
  Hooks hooks_;
};
