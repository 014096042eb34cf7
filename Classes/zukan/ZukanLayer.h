#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "shell/MainScene.h"
#include "store/BreedRow.h"
#include "zukan/ZukanTexts.h"

namespace eng {
class Node;
}

// The picture book of every breed shipped so far: fourteen pages of breeds, dark until
// one of them has been shipped, a detail popup per discovered breed and a rare hunting
// ticket for each completed page.
class ZukanLayer : public MainScene {
 public:
  // Tags of the scene's children.
  static constexpr int kPageTag = 300;               // the page's icons, badges, stars and arrows
  static constexpr int kPageLabelTag = 310;          // "3/14"
  static constexpr int kKiraTag = 320;               // the sparkle of the full completion
  static constexpr int kPopupTag = 400;              // whichever popup is open
  static constexpr const char* kBookPopup = "book";  // a breed's or a bonus popup, in the modal rules
  // Within the page node.
  static constexpr int kIconTagBase = 1000;   // + breed number
  static constexpr int kBadgeTagBase = 2000;  // + breed number
  static constexpr int kStarsTagBase = 3000;  // + breed number
  static constexpr int kArrowMenuTag = 350;
  static constexpr int kPrevArrowTag = 351;
  static constexpr int kNextArrowTag = 352;

  static std::shared_ptr<ZukanLayer> create();
  std::string className() const override { return "ZukanLayer"; }

  // Draws a page and opens what its completion has made due.
  void pigView(int page);
  // Turns to the next (true) or previous (false) page.
  void pageChange(bool forward);
  // The page arrows, by their tag.
  void aboutPageSelect(int arrowTag);
  // Opens a discovered breed's popup; nothing while a popup is open or for a breed
  // never shipped.
  void setStatusPop(int breed);
  // Closes whichever popup is open.
  void deleteStatusPop();
  void compBonusPop(int page);
  void fullCompBonusPop();
  void jyaanMusic();

  int currentPage() const { return page_; }
  bool isPopupOpen() const { return modals().isOpen(kBookPopup); }

 protected:
  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchMoved(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;
  ExitConfirmPop::Hooks exitPopHooks() override;

 private:
  bool init();
  void addPageLabel();
  void addKira();
  bool addBreed(eng::Node& page, int breed, int indexOnPage);
  void addArrows(eng::Node& page);
  void checkCompletion(const std::vector<int>& breedsShown);
  void showPopup(const std::shared_ptr<eng::Node>& popup);
  int breedAt(const eng::Vec2& point) const;
  eng::Vec2 screenCentre() const;
  float shift() const;
  void playEffect(const char* name) const;
  // Hidden while a popup is open.
  void showPageLabel(bool shown);
  void enablePageArrows(bool enabled);

  ZukanTexts texts_{false};
  int page_ = 1;
  bool allPagesComplete_ = false;
  std::vector<BreedRow> breeds_;
  std::set<int> discovered_;
  eng::Vec2 touchStart_;
};
