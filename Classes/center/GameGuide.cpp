/*
 * Turns one row of the guide table into a popup node, with a chapter image, title, picture, text,
 * back button and arrows. The fixed tables here supply the pictures and the chapter starts, while
 * the rows supply the words and limit how many pages exist. pageView checks the page number,
 * measures the frame, stacks the parts downwards and adds the arrows in a menu of their own. It
 * keeps no current page: turning pages is left to the caller's actions.
 */
#include "center/GameGuide.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/PopupBuilder.h"
#include "store/Util.h"

namespace {

// Row n - 1 belongs to page n. The first number names the chapter's image and, less 9, gives the
// chapter, so rows must stay grouped by it and in step with kChapterPages: image 11 first appears
// in the third row, and chapter 2 starts at page 3.
constexpr std::array<GameGuide::PageLook, GameGuide::kPages> kLooks{{
    {10, "medal1", 0.8f},
    {10, "gun", 0.8f},
    {11, "food_01", 1.2f},
    {11, "unchi_1_1", 1.2f},
    {11, "itemicon03", 1.0f},
    {11, "itemicon07", 0.8f},
    {11, "itemicon01", 0.8f},
    {12, "truck", 0.8f},
    {12, "truck", 0.8f},
    {13, "pig001_1", 0.7f},
}};
constexpr std::array<int, GameGuide::kChapters> kChapterPages{1, 3, 8, 10};

constexpr float kJapaneseSize = 12;
constexpr float kJapaneseLineGap = 14;
constexpr float kEnglishSize = 14;
constexpr float kTitleSize = 16;
constexpr float kArrowInset = 38;  // clear of the popup's border
const eng::Color3B kBodyColor{0, 0, 0};

std::string pictureName(const std::string& stem) { return stem + ".png"; }

using Text = PopupDescription::Text;

// `top` is the upper edge of the text in both languages. English is one label wrapped to `width`;
// Japanese is one label per line, starting at the left edge and 14 apart, so a top of 43 gives
// lines at 43, 29 and 15. The Japanese labels all share kBodyTag.
void addBody(PopupDescription& page, const std::vector<std::string>& lines, bool japanese, float width, float top) {
  if (!japanese) {
    page.parts.push_back(Text{.text = lines.empty() ? "" : lines.front(),
                              .size = kEnglishSize,
                              .color = kBodyColor,
                              .offset = {0, top},
                              .wrapWidth = width,
                              .alignment = eng::TextAlignment::Left,
                              .anchor = {0.5f, 1.0f},
                              .tag = GameGuide::kBodyTag});
    return;
  }
  float y = top;
  for (const std::string& line : lines) {
    page.parts.push_back(Text{.text = line,
                              .size = kJapaneseSize,
                              .color = kBodyColor,
                              .offset = {-width / 2, y},
                              .alignment = eng::TextAlignment::Left,
                              .anchor = {0.0f, 1.0f},
                              .tag = GameGuide::kBodyTag});
    y -= kJapaneseLineGap;
  }
}

// The action is copied into the item because a press comes long after pageView has returned. A
// missing picture yields null and the page simply lacks that arrow.
std::shared_ptr<eng::MenuItemImage> arrow(const char* picture, const std::function<void()>& action, int tag,
                                          eng::Menu& menu) {
  auto item = eng::MenuItemImage::create(picture, picture, [action](eng::MenuItemImage*) { action(); });
  if (item) menu.addItem(item, 0, tag);
  return item;
}

}  // namespace

// Out-of-range pages are clamped, not refused: 0 gives page 1 and 14 gives page 10.
const GameGuide::PageLook& GameGuide::look(int page) {
  return kLooks[static_cast<size_t>(std::clamp(page, 1, kPages) - 1)];
}

int GameGuide::firstPageOfChapter(int chapter) {
  return kChapterPages[static_cast<size_t>(std::clamp(chapter, 1, kChapters) - 1)];
}

// Page 5 has image 11, hence chapter 2.
int GameGuide::chapterOfPage(int page) { return look(page).chapterImage - 9; }

// Seven rows give 7 pages, and an empty table gives 0, for which pageView refuses every page.
int GameGuide::pageCount(const std::vector<GuideRow>& rows) { return std::min(kPages, static_cast<int>(rows.size())); }

std::vector<std::string> GameGuide::bodyLines(const std::string& about, bool japanese) {
  if (japanese) return Util::split(about, '/');
  std::string text = about;
  std::replace(text.begin(), text.end(), '_', ',');
  return {text};
}

std::shared_ptr<eng::Node> GameGuide::pageView(const std::vector<GuideRow>& rows, int page, bool japanese,
                                               float centreX, float centreY, const Actions& actions) {
  // This test also guards the row index below; look() would not catch a bad page, since it clamps.
  if (page < 1 || page > pageCount(rows)) return nullptr;
  const PageLook& pageLook = look(page);
  const std::string chapterImage = "menubar" + std::to_string(pageLook.chapterImage) + "_1.png";
  PopupDescription description;
  description.centre = eng::Vec2(centreX, centreY);
  const eng::Size size = PopupBuilder::frameSize(description);
  const float chapterHeight = PopupBuilder::pictureSize(chapterImage).height;
  // A size of zero is taken as a picture that did not load, and nothing can be laid out from it.
  if (size.width == 0 || chapterHeight == 0) {
    eng::log("guide page %d pictures are missing", page);
    return nullptr;
  }
  const GuideRow& row = rows[static_cast<size_t>(page - 1)];
  // Title bar: the chapter's image with the page title below it, then the picture and the text.
  const float chapterY = size.height / 2 - chapterHeight / 2 - 10;
  const float titleY = chapterY - chapterHeight / 2 - 12;
  const float pictureY = titleY - 50;
  description.parts = {
      PopupDescription::Picture{.name = chapterImage, .offset = {0, chapterY}, .tag = kChapterTag},
      Text{.text = row.name, .size = kTitleSize, .offset = {0, titleY}, .tag = kTitleTag},
      PopupDescription::Picture{
          .name = pictureName(pageLook.picture), .offset = {0, pictureY}, .scale = pageLook.scale, .tag = kPictureTag}};
  addBody(description, bodyLines(row.about, japanese), japanese, size.width * 0.85f, pictureY - 45);
  description.buttons = PopupDescription::Buttons::Corner;
  description.buttonsOffset = {size.width / 2 - 15, size.height / 2 - 15};
  // Over the arrows' menu.
  description.buttonsZ = 3;
  description.buttonsTag = kBackTag;
  description.answer = [actions](bool) { actions.back(); };
  auto view = PopupBuilder::build(description);
  if (!view) {
    eng::log("guide page %d pictures are missing", page);
    return nullptr;
  }
  auto menu = eng::Menu::create();
  // With the menu on the popup's centre, the arrows' positions can be given as offsets from it,
  // like the parts.
  menu->setPosition(centreX, centreY);
  const float arrowY = -size.height / 2 + kArrowInset;
  // The first page has no way back and the last no way on; a guide of one page shows neither
  // arrow.
  if (page > 1) {
    if (auto item = arrow("arrow1_1.png", actions.previous, kPreviousTag, *menu))
      item->setPosition(-size.width / 2 + kArrowInset, arrowY);
  }
  if (page < pageCount(rows)) {
    if (auto item = arrow("arrow2_1.png", actions.next, kNextTag, *menu))
      item->setPosition(size.width / 2 - kArrowInset, arrowY);
  }
  view->addChild(menu, 2);
  return view;
}
