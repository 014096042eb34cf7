#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hunt/PigHuntLayer.h"
#include "hunt/PracticeRules.h"

class ServerAnswer;

// The practice hunt: the challenge hunt without a ticket and without a pig to keep.
// Hits in a row make a streak that brings blocking trees and ticket prizes; at the
// end the best streak goes to the hunt ranking.
//
// Sources: PigHuntLayer3.cpp (the hunt's differences, streak, explanation, end of a
// run), PracticeRanking.cpp (the ranking page, its request and the prizes).
class PigHuntLayer3 : public PigHuntLayer {
 public:
  static std::shared_ptr<PigHuntLayer3> create();
  std::string className() const override { return "PigHuntLayer3"; }

  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;

  static constexpr int kStreakLabelTag = 43;
  static constexpr int kStreakPlateTag = 48;
  static constexpr int kBlockTreeTag = 70;  // + tree 0 to 3
  static constexpr int kAboutTag = 720;
  static constexpr int kAccuracyTag = 520;
  static constexpr int kRankingTitleTag = 800;
  static constexpr int kRankingPanelTag = 810;
  static constexpr int kRankingRowsTag = 811;
  static constexpr int kPrizeTag = 830;

 private:
  std::string groundPicture() const override { return "bg_main.png"; }
  bool buildGround() override;
  std::vector<HuntPiglet> drawPiglets() override;
  std::vector<eng::Rect> obstacleBoxes() const override;
  void afterCreation() override;
  void shotMissed() override { calPigHuntCount(false); }
  std::string catchQuestion() const override;
  void catchShown() override { calPigHuntCount(true); }
  void pushPigSelectBtn(bool goOn) override;
  void noShotsLeft() override;

  void pigSumInit();
  void aboutGameView();
  void tutorialCloseBtn();
  void calPigHuntCount(bool hit);
  void effectPigHuntCount();
  void blockTreeView();
  void practiceAgainBtn(bool again);

  void huntRankingView();
  // Under the ranking nothing of the field is left: piglets, dart, bubbles.
  void clearField();
  void huntRankingPop();
  void huntRankingPopCB(const ServerAnswer& answer);
  void ownerRankPage(int page);
  void ownerRankpageSelect(int step);
  void lastPart();
  static constexpr const char* kPrizeKind = "prize";  // a practice prize, in the modal rules
  void prizeReceiveCheck();
  void prizeReceiveDo(const PracticeRules::Prize& prize);
  void closeNoticeBtn();

  int streak_ = 0;
  bool rankingShown_ = false;
  std::vector<HuntRankEntry> ranking_;
  int rankPage_ = 1;
  eng::Vec2 touchStart_;
};
