#include "center/GameGuide.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"
#include "store/Util.h"

namespace {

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

void addBody(eng::Node& page, const std::vector<std::string>& lines, bool japanese, float width, float top) {
  if (!japanese) {
    auto label = eng::Label::create(lines.empty() ? "" : lines.front(), kGameFont, kEnglishSize, eng::Size(width, 0),
                                    eng::TextAlignment::Left);
    label->setColor(kBodyColor);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(0, top);
    page.addChild(label, 1, GameGuide::kBodyTag);
    return;
  }
  float y = top;
  for (const std::string& line : lines) {
    auto label = eng::Label::create(line, kGameFont, kJapaneseSize, eng::Size(0, 0), eng::TextAlignment::Left);
    label->setColor(kBodyColor);
    label->setAnchorPoint({0.0f, 1.0f});
    label->setPosition(-width / 2, y);
    page.addChild(label, 1, GameGuide::kBodyTag);
    y -= kJapaneseLineGap;
  }
}

std::shared_ptr<eng::MenuItemImage> arrow(const char* picture, const std::function<void()>& action, int tag,
                                          eng::Menu& menu) {
  auto item = eng::MenuItemImage::create(picture, picture, [action](eng::MenuItemImage*) { action(); });
  if (item) menu.addItem(item, 0, tag);
  return item;
}

}  // namespace

const GameGuide::PageLook& GameGuide::look(int page) {
  return kLooks[static_cast<size_t>(std::clamp(page, 1, kPages) - 1)];
}

int GameGuide::firstPageOfChapter(int chapter) {
  return kChapterPages[static_cast<size_t>(std::clamp(chapter, 1, kChapters) - 1)];
}

int GameGuide::chapterOfPage(int page) { return look(page).chapterImage - 9; }

int GameGuide::pageCount(const std::vector<GuideRow>& rows) { return std::min(kPages, static_cast<int>(rows.size())); }

std::vector<std::string> GameGuide::bodyLines(const std::string& about, bool japanese) {
  if (japanese) return Util::split(about, '/');
  std::string text = about;
  std::replace(text.begin(), text.end(), '_', ',');
  return {text};
}

std::shared_ptr<eng::Node> GameGuide::pageView(const std::vector<GuideRow>& rows, int page, bool japanese,
                                               float centreX, float centreY, const Actions& actions) {
  if (page < 1 || page > pageCount(rows)) return nullptr;
  const PageLook& pageLook = look(page);
  auto background = eng::Sprite::create("popupA.png");
  auto chapter = eng::Sprite::create("menubar" + std::to_string(pageLook.chapterImage) + "_1.png");
  auto picture = eng::Sprite::create(pictureName(pageLook.picture));
  if (!background || !chapter || !picture) {
    eng::log("guide page %d pictures are missing", page);
    return nullptr;
  }
  const GuideRow& row = rows[static_cast<size_t>(page - 1)];
  const eng::Size size = background->getContentSize();
  auto view = eng::Node::create();
  view->setPosition(centreX, centreY);
  view->addChild(background, 0);

  // Title bar: the chapter's image with the page title below it.
  chapter->setPosition(0, size.height / 2 - chapter->getContentSize().height / 2 - 10);
  view->addChild(chapter, 1, kChapterTag);
  auto title = eng::Label::create(row.name, kGameFont, kTitleSize);
  title->setColor(eng::colors::kBlack);
  title->setPosition(0, chapter->getPositionY() - chapter->getContentSize().height / 2 - 12);
  view->addChild(title, 1, kTitleTag);

  picture->setScale(pageLook.scale);
  picture->setPosition(0, title->getPositionY() - 50);
  view->addChild(picture, 1, kPictureTag);

  const float bodyWidth = size.width * 0.85f;
  addBody(*view, bodyLines(row.about, japanese), japanese, bodyWidth, picture->getPositionY() - 45);

  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  const float arrowY = -size.height / 2 + kArrowInset;
  if (page > 1) {
    if (auto item = arrow("arrow1_1.png", actions.previous, kPreviousTag, *menu))
      item->setPosition(-size.width / 2 + kArrowInset, arrowY);
  }
  if (page < pageCount(rows)) {
    if (auto item = arrow("arrow2_1.png", actions.next, kNextTag, *menu))
      item->setPosition(size.width / 2 - kArrowInset, arrowY);
  }
  if (auto back = eng::MenuItemImage::create("closebutton_1.png", "closebutton_2.png",
                                             [actions](eng::MenuItemImage*) { actions.back(); })) {
    back->setPosition(size.width / 2 - 15, size.height / 2 - 15);
    menu->addItem(back, 0, kBackTag);
  }
  view->addChild(menu, 2);
  return view;
}
