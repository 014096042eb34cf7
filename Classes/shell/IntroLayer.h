#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "server/OwnerRegistration.h"
#include "server/StartupChain.h"
#include "shell/SceneBasics.h"

class ServerAnswer;

// The start-up scene: first of every run, and again after a long absence. It loads
// the shared sheets and sounds, keeps the master tables current, registers the owner
// on the first start or runs the start-up chain, then opens the farm.
class IntroLayer : public eng::Scene {
 public:
  static std::shared_ptr<IntroLayer> create();
  std::string className() const override { return "IntroLayer"; }

  // Tags of the registration dialog.
  static constexpr int kPromptTag = 10;
  static constexpr int kNameBoxTag = 11;
  static constexpr int kOkMenuTag = 12;
  static constexpr int kIconTag = 13;
  static constexpr int kBubbleTag = 14;
  static constexpr int kTitleBarTag = 15;
  static constexpr int kPanelTag = 16;
  static constexpr int kCaptionTag = 17;
  static constexpr int kGameNameTag = 18;

  // Seconds from the scene's start to the first request, and of the hand-over.
  static constexpr float kChainDelay = 1.0f;
  static constexpr float kRegistDelay = 0.1f;
  static constexpr float kSlideDelay = 0.1f;
  static constexpr float kFarmDelay = 0.7f;

 private:
  bool init();
  void loadSheetsAndSounds() const;
  void startChain();
  bool showRegistrationDialog();
  // The owner's key is lost or refused: the popup, then the dialog for a new owner.
  void ownerLostPop();
  void registerAgain();
  float shift() const { return basics_.tall ? SceneBasics::kTallShift : 0; }

  void pushBtn();
  void ownerRegist();
  void regist_owner(const std::string& uuid);
  void regist_ownerCB(const ServerAnswer& answer);
  void setPrompt(const std::string& text, bool red);
  void setOkEnabled(bool enabled);

  void send(StartupRequest request);
  void follow(const StartupStep& step);
  // True once another start-up scene runs in this one's place.
  bool replacedByANewerStart() const;
  void handOver();
  void changeScene();

  void myHttpReqStart();
  void myHttpReqEnd();
  void myHttpReqMove();
  void ErrPop(int code);
  void closeBtn();

  SceneBasics basics_;
  bool japanese_ = false;
  int language_ = 0;
  std::string ownerName_;
  OwnerRegistration::Mode mode_ = OwnerRegistration::Mode::First;
};
