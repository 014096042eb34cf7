#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "farm/BonusPop.h"
#include "farm/NewsPaper.h"

class GameLayer;

// The notices and bonuses the farm hands out: the operator gift, the login bonus, the
// newspaper (on the post box, then open with its pages) and its bonus, the operator
// notice and the event notice with their buttons. It owns the open paper and what the
// farm was doing before it opened.
class NoticeCorner {
 public:
  explicit NoticeCorner(GameLayer& farm) : farm_(farm) {}
  NoticeCorner(const NoticeCorner&) = delete;
  NoticeCorner& operator=(const NoticeCorner&) = delete;

  // At building: the new-paper picture, the notice and event buttons; whether a login
  // bonus is due is read here too.
  void showButtons();
  // The popups of building step 13: gift, login bonus, newspaper bonus.
  void showStartPopups();
  // A touch began at `at`: on the post box it opens the newspaper.
  void postBoxTapped(eng::Vec2 at);

 private:
  bool showBonusPop(const std::vector<BonusPop::Part>& parts);
  void deleteBonusPop();
  void loginBonusPop(int day);
  void paperBonusPop();
  void owabiPop();
  void newsPaperView();
  void pageView(int page);
  void pageSelect(int step);
  void deleteNewsPaper();
  void noticePop();
  void eventPop();
  void closeNoticeBtn();
  void openPrizeForm();

  GameLayer& farm_;
  bool loginBonusDue_ = false;
  std::optional<NewsPaper::Paper> paper_;  // while the newspaper is open
  int paperPage_ = 1;
  bool pausedBeforePaper_ = false;
};
