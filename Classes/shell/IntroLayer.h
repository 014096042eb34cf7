#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "server/OwnerRegistration.h"
#include "server/StartupChain.h"
#include "shell/RegistrationDialog.h"
#include "shell/SceneBasics.h"

class ServerAnswer;

// The start-up scene: first of every run, and again after a long absence. It loads
// the shared sheets and sounds, keeps the master tables current, registers the owner
// on the first start or runs the start-up chain, then opens the farm.
class IntroLayer : public eng::Scene {
 public:
  static std::shared_ptr<IntroLayer> create();
  std::string className() const override { return "IntroLayer"; }

  // Tags of the registration dialog's parts.
  static constexpr int kPromptTag = RegistrationDialog::kPromptTag;
  static constexpr int kNameBoxTag = RegistrationDialog::kNameBoxTag;
  static constexpr int kOkMenuTag = RegistrationDialog::kOkMenuTag;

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
