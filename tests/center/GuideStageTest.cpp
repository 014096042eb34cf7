/*
 * Pages through the guide on the headless stage and compares each dumped page with the guide
 * table's rows and a fixed list of pictures. One script visits all ten pages and dumps each under
 * its own name, so the checks run afterwards on the dumps. Further tests cover the drawn size of a
 * picture and the Japanese layout of a body.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CenterStage.h"
#include "center/GameGuide.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

constexpr int kPageTag = GameGuide::kPageTag;

struct PageLook {
  int chapterImage;
  const char* picture;
};
// Indexed by page - 1, so the order of the entries is the order of the pages.
const PageLook kLooks[] = {
    {10, "medal1.png"},     {10, "gun.png"},        {11, "food_01.png"}, {11, "unchi_1_1.png"}, {11, "itemicon03.png"},
    {11, "itemicon07.png"}, {11, "itemicon01.png"}, {12, "truck.png"},   {12, "truck.png"},     {13, "pig001_1.png"}};

// Enters at chapter 1, turns forward nine times to page 10, then back once to page 9. Closing the
// page leads back to the chapter list, where chapter 3 is pressed next.
std::string pageScript() {
  std::string script =
      "press titlebar03_1.png\nwait 0.7\ndump chapters.json\npress menubar10_1.png\nwait 0.2\n"
      "dump p1.json\n";
  for (int page = 2; page <= 10; ++page)
    script += "press arrow2_1.png\nwait 0.2\ndump p" + std::to_string(page) + ".json\n";
  script += "press arrow1_1.png\nwait 0.2\ndump back.json\n";
  script += "press closebutton_1.png\nwait 0.2\npress menubar12_1.png\nwait 0.2\ndump chapter3.json\n";
  return script;
}

TEST(GuideStageTest, TenPagesWithTheirChapterImagesPicturesAndArrows) {
  CenterStage game;
  ASSERT_EQ(game.run(pageScript()), 0);
  const auto rows = Util::getGameAllAbout();
  // Guards the rows[page - 1] accesses below.
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(game.output("chapters.json")["scene"], "CenterLayer");
  for (int chapter = 10; chapter <= 13; ++chapter)
    EXPECT_EQ(nodesShowing(game.output("chapters.json"), "menubar" + std::to_string(chapter) + "_1.png").size(), 1u);
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    // Searching inside the page node keeps pictures elsewhere in the scene out of the counts.
    const json view = findTagged(game.output("p" + std::to_string(page) + ".json"), kPageTag);
    ASSERT_FALSE(view.is_null());
    const PageLook& look = kLooks[page - 1];
    EXPECT_EQ(nodesShowing(view, "menubar" + std::to_string(look.chapterImage) + "_1.png").size(), 1u);
    EXPECT_EQ(nodesShowing(view, look.picture).size(), 1u);
    EXPECT_TRUE(hasLabel(view, rows[page - 1].name));
    std::string body = rows[page - 1].about;
    // The table writes commas as underscores, and the English page shows them as commas.
    std::replace(body.begin(), body.end(), '_', ',');
    EXPECT_TRUE(hasLabel(view, body));
    EXPECT_EQ(nodesShowing(view, "arrow1_1.png").size(), page == 1 ? 0u : 1u);
    EXPECT_EQ(nodesShowing(view, "arrow2_1.png").size(), page == 10 ? 0u : 1u);
  }
  // rows[8] is page 9, one back from page 10. rows[7] is page 8, where chapter 3 begins.
  EXPECT_TRUE(hasLabel(findTagged(game.output("back.json"), kPageTag), rows[8].name));
  EXPECT_TRUE(hasLabel(findTagged(game.output("chapter3.json"), kPageTag), rows[7].name));
}

// The picture of a page is drawn at the page's scale: the medal of page 1 at 0.8.
TEST(GuideStageTest, PicturesAreScaled) {
  CenterStage game;
  ASSERT_EQ(game.run("press titlebar01_1.png\nwait 0.7\ndump piglets.json\npress closebutton_1.png\nwait 0.5\n"
                     "press titlebar03_1.png\nwait 0.7\npress menubar10_1.png\nwait 0.2\ndump p1.json\n"),
            0);
  // The piglet page shows the same medal unscaled and serves as the measure: a width of 50 there
  // would have to be 40 in the guide.
  const auto plain = nodesShowing(game.output("piglets.json"), "medal1.png");
  const auto scaled = nodesShowing(findTagged(game.output("p1.json"), kPageTag), "medal1.png");
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_NEAR(scaled[0]["box"]["width"].get<double>(), 0.8 * plain[0]["box"]["width"].get<double>(), 0.01);
}

TEST(GuideStageTest, JapaneseBodiesAreOneLabelPerPart) {
  CenterStage game("ja");
  ASSERT_EQ(game.run("press titlebar03_1.png\nwait 0.7\npress menubar13_1.png\nwait 0.2\ndump p10.json\n"), 0);
  const auto rows = Util::getGameAllAbout();
  ASSERT_GE(rows.size(), 10u);
  const json view = findTagged(game.output("p10.json"), kPageTag);
  const auto parts = Util::split(rows[9].about, '/');
  // With a single part the loop would not show that the body was split.
  ASSERT_GT(parts.size(), 1u);
  for (const auto& part : parts) EXPECT_TRUE(hasLabel(view, part)) << part;
  // Chapter 4 opens at page 10, the last one, so there is no arrow forward.
  EXPECT_TRUE(nodesShowing(view, "arrow2_1.png").empty());
}

}  // namespace
