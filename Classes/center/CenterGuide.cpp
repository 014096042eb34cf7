// The game guide pages of the center.
#include "center/CenterLayer.h"
#include "center/GameGuide.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "store/Util.h"

namespace {

constexpr float kFirstChapterY = 320;
constexpr float kChapterGap = 60;

// The picture number is 9 plus the chapter: chapter 1 with look 1 gives "menubar10_1.png".
std::string chapterPicture(int chapter, int look) {
  return "menubar" + std::to_string(9 + chapter) + "_" + std::to_string(look) + ".png";
}

}  // namespace

// Loads the guide into guide_ before building the chapter buttons, because showGuidePage reads its
// pages from there.
void CenterLayer::aboutGameBtn() {
  guide_ = Util::getGameAllAbout();
  auto page = openSubPage("titlebar03_1.png");
  if (!page) return;
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  for (int chapter = 1; chapter <= GameGuide::kChapters; ++chapter) {
    auto item = eng::MenuItemImage::create(chapterPicture(chapter, 1), chapterPicture(chapter, 2),
                                           [this, chapter](eng::MenuItemImage*) { viewAboutBtn(chapter); });
    if (!item) {
      eng::log("guide chapter %d picture is missing", chapter);
      // The menu is not on the page yet, so one missing picture leaves the page without any
      // chapter buttons.
      return;
    }
    // Chapters run downwards: with a shift of 0, chapter 3 sits at 320 - 120 = 200.
    item->setPosition(160, kFirstChapterY + shift() - kChapterGap * static_cast<float>(chapter - 1));
    menu->addItem(item, 0, chapter);
  }
  page->addChild(menu, 2, kRankMenuTag);
  // A short guide is only logged here; showGuidePage turns down the page numbers it lacks.
  if (GameGuide::pageCount(guide_) < GameGuide::kPages)
    eng::log("guide has %d pages of %d", GameGuide::pageCount(guide_), GameGuide::kPages);
}

void CenterLayer::viewAboutBtn(int chapter) {
  clickSound();
  guidePage_ = GameGuide::firstPageOfChapter(chapter);
  showGuidePage();
}

void CenterLayer::aboutPageSelect(int step) {
  clickSound();
  guidePage_ += step;
  showGuidePage();
}

// Goes from a guide page back to the chapter list by building the list anew, which also loads the
// guide again.
void CenterLayer::refreshAboutGameBtn() {
  clickSound();
  // The back button belongs to the page; keep it until this call returns.
  const auto old = getChildByTag(GameGuide::kPageTag);
  removeChildByTag(GameGuide::kPageTag);
  aboutGameBtn();
}

void CenterLayer::showGuidePage() {
  // The arrow's own page is replaced here; keep it until this call returns.
  const auto old = getChildByTag(GameGuide::kPageTag);
  removeChildByTag(GameGuide::kPageTag);
  if (guidePage_ < 1 || guidePage_ > GameGuide::pageCount(guide_)) {
    eng::log("guide page %d is not in the guide", guidePage_);
    return;
  }
  // guidePage_ counts through the whole guide, not within a chapter, so the arrows can cross from
  // one chapter into the next.
  const GameGuide::Actions actions{[this] { aboutPageSelect(-1); }, [this] { aboutPageSelect(1); },
                                   [this] { refreshAboutGameBtn(); }};
  auto view = GameGuide::pageView(guide_, guidePage_, japanese(), 160, 230 + shift() / 2, actions);
  // Leaving before the next step means a view that could not be built does not hide the chapter
  // list.
  if (!view) return;
  // The chapter menu stays below, out of reach while the page covers it.
  if (auto page = getChildByTag(kSubPageTag)) page->setVisible(false);
  addChild(view, 800, GameGuide::kPageTag);
}
