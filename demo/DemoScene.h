#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"

// A small scene that shows what the engine does until the game's own scenes take over.
class DemoScene : public eng::Scene {
 public:
  static std::shared_ptr<DemoScene> create();
  std::string className() const override { return "DemoScene"; }

  bool onTouchBegan(const eng::Touch& touch) override;
  void onKeyBackClicked() override;

 private:
  enum Tag { kBackground = 1, kTitle, kPig, kCounter, kMenu, kButton, kClock, kNameBox, kSparkle };

  bool init();
  void addPig();
  void addButton();
  void pushCountBtn();
  void showClock();
  std::string counterText() const;

  bool japanese_ = false;
};
