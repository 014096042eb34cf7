#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "option/EventCourses.h"
#include "option/PagedRows.h"
#include "option/WebPage.h"
#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerAnswer.h"
#include "server/ServerCall.h"
#include "shell/ExitConfirmPop.h"
#include "shell/MainScene.h"
#include "shipment/RankingList.h"
#include "shipment/RankingPager.h"
#include "store/BreedRow.h"
#include "store/PigRow.h"

namespace eng {
class Menu;
class Node;
class Sprite;
}  // namespace eng
struct PopupDescription;

// The options: the main menu of six buttons, the settings popup (owner name, ID,
// sound and push notices), the game's web pages, the shipment history, the rankings
// and the event screen.
class OptionLayer : public MainScene {
 public:
  // Tags the scene finds its parts by.
  static constexpr int kMainMenuTag = 200;
  static constexpr int kScreenTag = 300;  // the screen opened from the main menu
  static constexpr int kScreenZ = 10;
  // Inside a screen.
  static constexpr int kFrameTag = 1;
  static constexpr int kTitleBarTag = 2;
  static constexpr int kCloseMenuTag = 3;
  // Inside the settings popup.
  static constexpr int kNicknameTag = 10;
  static constexpr int kNameBoxTag = 11;
  static constexpr int kFarmNameTag = 12;
  static constexpr int kNameMenuTag = 13;
  static constexpr int kHintTag = 14;
  static constexpr int kIdTag = 15;
  static constexpr int kLineTag = 16;
  static constexpr int kSoundLabelTag = 17;
  static constexpr int kSoundIconTag = 18;
  static constexpr int kSoundMenuTag = 19;
  static constexpr int kPushLabelTag = 20;
  static constexpr int kPushIconTag = 21;
  static constexpr int kPushMenuTag = 22;
  // Inside the history and ranking screens.
  static constexpr int kRankMenuTag = 30;
  static constexpr int kEventBadgeTag = 31;
  static constexpr int kRowsTag = 32;  // rows, page label and arrows of the history or the chooser
  static constexpr int kPageLabelTag = 33;
  static constexpr int kNextArrowTag = 34;
  static constexpr int kPreviousArrowTag = 35;
  static constexpr int kRankingTag = 40;  // an owner list with its switch
  static constexpr int kSwitchTag = 41;
  static constexpr int kBreedRankingTag = 42;
  static constexpr int kBreedCloseTag = 43;
  static constexpr int kRowTagBase = 50;  // row i of a page: kRowTagBase + i
  // Inside the event screen.
  static constexpr int kEventTag = 60;  // frame, ribbon and the notice or a chooser
  static constexpr int kRibbonTag = 61;
  static constexpr int kNoticeTag = 62;     // the notice lines
  static constexpr int kEventMenuTag = 63;  // the event page and the entry or rankings button
  static constexpr int kChooserTag = 64;    // a course chooser: its two lines and the courses
  static constexpr int kChooserTitleTag = 65;
  static constexpr int kChooserSubTag = 66;
  static constexpr int kCourseMenuTag = 67;  // items tagged with the course numbers
  // Popups of the event entry, above the screen.
  static constexpr int kEntryPopTag = 410;
  static constexpr int kEntryMenuTag = 1;  // yes and no, inside the confirmation
  static constexpr int kEntryDoneTag = 411;
  static constexpr int kEntryDoneMenuTag = 1;
  // The scene's modals, in its modal rules.
  static constexpr const char* kSettingsKind = "settings";  // the settings popup
  static constexpr const char* kLoadingKind = "loading";    // a request in flight
  static constexpr const char* kPopupKind = "popup";        // the event entry's popups

  static constexpr float kMenuSlideX = 700;
  static constexpr float kMenuSlideTime = 0.5f;
  static constexpr float kMenuFadeTime = 0.1f;
  static constexpr float kNameChangeDelay = 0.01f;
  static constexpr int kNameMaxLength = 20;
  // Layout shared by the screens: the frame and the title bar with its close button
  // (the tall screen adds its shift).
  static constexpr float kFrameY = 215;
  static constexpr float kTitleBarY = 360;
  static constexpr float kCloseFromCentre = 118;
  static constexpr float kTitleRise = 52;
  static constexpr float kRankRequestDelay = 0.1f;
  static constexpr float kBreedRequestDelay = 0.01f;
  static constexpr float kRowStep = 55;
  // The history and the chooser turn pages on the same swipes as the ranking lists.
  static constexpr float kSwipeDistance = RankingPager::kSwipeDistance;
  static constexpr float kEntryDelay = 0.01f;

  // The main menu's buttons, top to bottom.
  enum class MenuButton { History = 1, Ranking, Settings, Support, Credit, Rule };
  // The ranking menu's buttons, by their pictures' numbers.
  enum class RankButton { Points = 14, Breeds = 15, PigsShipped = 16, Event = 17 };
  // The event screen's buttons, by their pictures' numbers.
  enum class EventButton { Page = 18, Rankings = 19, Entry = 20 };

  static std::shared_ptr<OptionLayer> create();
  std::string className() const override { return "OptionLayer"; }

  // The loading state is on, or a request is out without it.
  bool isBusy() const { return modals().isOpen(kLoadingKind) || requestsOut_ > 0; }
  bool soundOn() const { return soundOn_; }
  bool pushOn() const { return pushOn_; }
  int chosenBreed() const { return chosenBreed_; }
  // The ranking list shown, or null.
  const RankingList* shownRanking() const { return rankings_.list(); }

 protected:
  void onKeyBackClicked() override;
  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;

 private:
  bool init();

  // Main menu.
  bool setDefaultBtn();
  void pushDefaultBtn(MenuButton button);
  void pushUrlBtn(MenuButton button);
  void changeMenu(MenuButton button);
  static const char* menuImage(MenuButton button);

  // The popupD page the screens stand on, centred under the title bar, without buttons.
  PopupDescription page() const;
  // The page under a title bar risen by `rise`, its close cross running `onClose`.
  PopupDescription titledPage(const std::string& titleBar, float rise, std::function<void()> onClose) const;
  PopupDescription breedRankingPage();
  // A screen opened from the main menu: its title bar with the close button, over a page
  // frame of its own when `framed` (else its parts bring their own).
  std::shared_ptr<eng::Node> openScreen(const std::string& titleBar, bool framed = false);
  // The same, not yet added to the scene.
  std::shared_ptr<eng::Node> buildScreen(const std::string& titleBar, bool framed);
  void refreshScene();
  void changeScene();
  // The current screen's menu of that tag, or null.
  std::shared_ptr<eng::Menu> screenMenu(int tag) const;
  // The menu bar may leave the scene at any time: it keeps taking touches under a modal of
  // that kind.
  void keepMenuBarLive(const char* kind);
  // Shows `popup` over the screen, the menu bar live under it.
  bool openPopup(const std::shared_ptr<eng::Node>& popup, int zOrder, int tag,
                 std::vector<std::shared_ptr<eng::Menu>> rests);

  // Settings popup.
  void optionView();
  bool addNameRow(eng::Node& popup, float top);
  bool addSwitchRow(eng::Node& popup, float y, bool sound);
  void pushOnOff(bool sound);
  void pushBtn();
  void ownerNameChange();
  void ownerNameChangeCB(const ServerAnswer& answer);

  // Shipment history.
  void shipmentView();
  void pigView(int page);
  void pageSelect(int delta);

  // Ranking menu and the breed chooser.
  void rankTop();
  void pushRankMenuBtn(RankButton button);
  void refreshRankMenu();
  void typeRankView();
  void typePigView(int page);
  void typePageSelect(int delta);
  void typePigRanking(int bType);
  void delPigRankingView();
  void setTitleCloseShown(bool shown);
  // The paged rows of the history or the chooser: `drawRow` adds row i at height y.
  void drawPager(PagedRows& pages, const std::function<void(eng::Node&, int, float)>& drawRow,
                 const std::function<void(int)>& onTurn);
  float rowsTop() const;

  // Ranking lists (their requests, answers and pages).
  void setStatusPop(RankingList::Mode mode);
  void shipmentRankView(RankingList::Mode mode);
  void askOwnerList(RankingList::Kind kind, RankingList::Mode mode);
  void ownerListCB(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode);
  // The frame, the switch when `onSwitch` is set, and the list at the page it opened on.
  void showRankList(RankingList list, const std::function<void()>& onSwitch);
  void ownerRankPage(int page);
  void ownerRankpageSelect(int delta);
  void swichOwnerRank();
  void typePigRankingView();
  void typePigRankingViewCB(const ServerAnswer& answer);
  void typePigRankingPage(int page);
  void typePigRankingPageSelect(int delta);
  std::shared_ptr<eng::Node> rankingNode() const;
  std::optional<RankingList> readRanking(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode);
  int randomTen() const;
  void setRankTitle(const std::string& image);

  // Event screen (OptionEvent.cpp, OptionEventRanking.cpp).
  void eventRankView();
  void pushEventBtn(EventButton button);
  void popEventSelect();
  void pushEventCourseBtn(EventCourses::Course course);
  void popEntry(EventCourses::Course course);
  void pushEntryBtn(bool yes);
  void eventEntry();
  void eventEntryCB(const ServerAnswer& answer);
  void entryDonePop();
  void refreshEvent();
  void popRankingSelect();
  void eventRankPop(EventCourses::Course course);
  void askEventRanking(EventCourses::Course course, RankingList::Mode mode);
  void eventRankPopCB(const ServerAnswer& answer, EventCourses::Course course, RankingList::Mode mode);
  void swichEventRank();
  std::shared_ptr<eng::Node> eventNode() const;
  // Replaces the notice with an empty chooser; null when the event screen is gone.
  std::shared_ptr<eng::Node> openChooser(const std::string& title, const std::string& sub);
  // The three courses, dimmed where `open` says no; `onPress` gets the open ones.
  void addCourseMenu(eng::Node& chooser, const std::function<bool(EventCourses::Course)>& open,
                     const std::function<void(EventCourses::Course)>& onPress);
  void setCourseMenuEnabled(bool enabled);

  // Loading state and error popup.
  void myHttpReqStart();
  void myHttpReqEnd();
  void ErrPop(int code);
  void closeBtn(int code);

  // Every request of the scene goes out here, so the back key knows one is out.
  void sendRequest(const Endpoint& endpoint, const FormBody& body, ServerCall::Receiver receive);

  void playEffect(const char* name) const;
  float up() const { return isTall() ? SceneBasics::kTallShift : 0; }

  bool japanese_ = false;
  bool soundOn_ = false;
  bool pushOn_ = false;
  int requestsOut_ = 0;  // sent and not yet answered
  std::string nameText_;
  std::vector<BreedRow> breeds_;  // the ranking screens name breeds by position
  std::vector<PigRow> shipped_;
  std::vector<int> soldBreeds_;
  PagedRows historyPages_{0};
  PagedRows chooserPages_{0};
  enum class Pager { None, History, Chooser } pager_ = Pager::None;
  int chosenBreed_ = 0;
  RankingPager rankings_;
  EventCourses::Course entryCourse_ = EventCourses::Course::Advanced;
  std::optional<EventCourses::Course> eventCourse_;  // the course ranking asked for
  eng::Vec2 touchStart_;
  ExitConfirmPop exitPop_;
};
