#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InappPurchaseDelegate.h"
#include "center/HuntMap.h"
#include "center/PigletPurchase.h"
#include "center/PointPackSale.h"
#include "shell/MainScene.h"
#include "shell/PopupBuilder.h"
#include "store/GuideRow.h"
#include "store/ItemKindRow.h"
#include "store/ItemRow.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

// The center: the shop for piglets, items and point packs, the game guide and the
// hunting map. Pages are built into the scene and the scene is rebuilt to go back.
class CenterLayer : public MainScene, public InappPurchaseDelegate {
 public:
  // Tags of the scene's parts.
  static constexpr int kPointBarTag = 300;
  static constexpr int kPointLabelTag = 301;
  static constexpr int kMainMenuTag = 200;
  static constexpr int kNoticeTag = 201;
  static constexpr int kSubPageTag = 400;
  static constexpr int kSubPageMenuTag = 401;
  static constexpr int kRankMenuTag = 402;
  static constexpr int kRankPopTag = 500;
  static constexpr int kBoughtPopTag = 600;
  static constexpr int kTutorialTag = 700;
  static constexpr const char* kTutorialKind = "tutorial";  // a tutorial step, in the modal rules
  static constexpr const char* kPopupKind = "popup";        // a rank, item, bought or ground popup
  static constexpr const char* kPurchaseKind = "purchase";  // a point pack waiting for the store
  static constexpr int kStep1ArrowTag = 710;
  static constexpr int kStep6ArrowTag = 711;
  static constexpr int kMapArrowTag = 712;
  // Inside the rank and bought popups.
  static constexpr int kRankButtonsTag = 10;
  static constexpr int kBadgeTag = 20;
  static constexpr int kStarTag = 21;  // 21..25
  static constexpr int kPigPictureTag = 30;
  static constexpr int kCommentTag = 31;
  static constexpr int kCloseMenuTag = 32;
  // The item shop: the page's slots and arrows, and its popups.
  static constexpr int kItemPageTag = 404;
  static constexpr int kItemMenuTag = 405;
  static constexpr int kItemPopTag = 510;
  static constexpr int kItemSlotTag = 40;  // 41..44 inside the page, by slot
  static constexpr int kItemMarkTag = 50;  // 51..54
  static constexpr int kPackMenuTag = 406;
  static constexpr int kSubPageTitleTag = 407;
  // The hunting map: its flags, ticket counts and the ground and ticket popups.
  static constexpr int kMapTag = 408;
  static constexpr int kFlagMenuTag = 409;
  static constexpr int kNewMarkTag = 410;
  static constexpr int kTicketCountTag = 411;  // 412 rare
  static constexpr int kAreaPopTag = 520;

  static std::shared_ptr<CenterLayer> create();
  ~CenterLayer() override;
  std::string className() const override { return "CenterLayer"; }

  // Rank buttons' tags carry the rank: 1 A, 2 B, 3 C, 4 the hunting map.
  static constexpr int kHuntingMapButton = 4;

 private:
  // The first main-menu entry sits here on the short screen; the tutorial arrows and
  // the piglet page's buttons are laid out from it.
  static constexpr float kFirstEntryY = 350;
  static constexpr float kArrowAboveMenu = 40;

  bool init();
  bool japanese() const { return japanese_; }
  float shift() const;  // 44 on the tall screen
  eng::Vec2 popupCentre() const { return {160, 240 + shift() / 2}; }
  void clickSound() const;

  // --- scene and main menu (CenterLayer.cpp) ---
  bool setPointBar();
  void showPoints(int points);
  bool setMenuBtn();
  bool setDefaultBtn();
  bool setNoticeBubble();
  void pushDefaultBtn(int entry);
  void changeMenu(int entry);
  // The page frame: a title picture and a close button that rebuilds the scene.
  std::shared_ptr<eng::Node> openSubPage(const std::string& titlePicture);
  void newItemBtn();
  void pointBuyBtn();
  void refreshScene();
  void pushUrlBtn();
  // The scene's menus, the ones there are: what a popup over the whole scene rests.
  std::vector<std::shared_ptr<eng::Menu>> everyMenu() const;
  std::shared_ptr<eng::Menu> pageMenu(int tag) const;
  // Shows a popup of the center through the modal layer; false when it may not open.
  bool openPopup(const std::shared_ptr<eng::Node>& popup, int zOrder, int tag,
                 std::vector<std::shared_ptr<eng::Menu>> rests);
  // Closes the popup (tagged `tag`) whose button is running; the caller holds what this
  // returns until it is done, since the pressed button belongs to it.
  std::shared_ptr<eng::Node> closePopup(int tag);

  // --- piglets (CenterPiglets.cpp) ---
  void newPigBtn();
  void setRankBtn(int button);
  void rankPop(PigletRank rank);
  void pushRankBtn(PigletRank rank, bool yes);
  void buyPiglet(PigletRank rank);
  void boughtPop(const PigletPurchaseResult& result);
  void closePigBtn();
  bool rankUnlocked(PigletRank rank) const;

  // --- item shop (CenterItems.cpp) ---
  void itemView(int page);
  void pageSelect(int step);
  // The bought rows and the item kinds, read once per page.
  struct SlotData {
    std::vector<ItemRow> rows;
    std::vector<ItemKindRow> kinds;
  };
  bool addItemSlot(eng::Node& page, eng::Menu& menu, int slot, int item, const SlotData& data);
  void viewItemAbout(int item);
  void itemPop(int item);
  void pushItemBtn(int item, bool yes);
  void itemBoughtPop(int item, const std::string& message);
  void changeUseBtn(int item);
  void pushChangeUseBtn(int item, bool yes);
  // The item's popup on `frame` with its picture at the top left.
  PopupDescription itemPopDescription(int item, const char* frame, float pictureDown) const;
  void itemQuestionPop(int item, const std::string& redLine, const std::string& question, bool switching,
                       const std::function<void(bool)>& answer);
  std::shared_ptr<eng::Menu> findItemMenu() const;

  // --- point packs (CenterPoints.cpp) ---
  void pushPointBuyBtn(const std::string& productId);
  void onSuccess(const std::string& productId) override;
  void onCancel() override;
  void pointBuyTimeout();
  void endPointPurchase();
  void pointLabelChange();

  // --- hunting map (CenterHunt.cpp) ---
  void pigHuntMapView();
  bool addMapFlags(eng::Node& map);
  void addTicketCounts(eng::Node& map);
  void viewAreaAbout(int area);
  // kind 0: the popup's close or no; else the ticket chosen.
  void pushChiketBtn(int kind);
  void challengePop(HuntMap::Ticket ticket);
  void pushChallengeBtn(HuntMap::Ticket ticket);
  void pushTrainingBtn();
  // False when the hunt could not be opened; the center stays.
  bool pigHuntScene();
  // The ground's popup with its title; nullopt for a ground that is not on the map.
  std::optional<PopupDescription> areaPopDescription(int area) const;
  std::shared_ptr<eng::Menu> ticketButtons();
  static eng::Vec2 mapFlagPosition(int area);

  // --- errors ---
  void ErrPop(int code);
  void closeBtn();

  // --- game guide (CenterGuide.cpp) ---
  void aboutGameBtn();
  void viewAboutBtn(int chapter);
  void aboutPageSelect(int step);
  void refreshAboutGameBtn();
  void showGuidePage();

  // --- tutorial (CenterTutorial.cpp) ---
  void tutorialView(int step);
  void tutorialCloseBtn(int step);
  void stepArrowView(int tag, float x, float y);
  void moveTutorialArrows(bool toPigletPage);
  void removeTutorialArrows();

  bool japanese_ = false;
  int points_ = 0;
  int tutorialStep_ = 0;
  int pigsRaised_ = 0;
  int shippedBreeds_ = 0;
  int shippedPigs_ = 0;
  int guidePage_ = 1;
  int itemPage_ = 1;
  PointPackSale pointSale_;
  int huntArea_ = 0;
  std::vector<GuideRow> guide_;
};
