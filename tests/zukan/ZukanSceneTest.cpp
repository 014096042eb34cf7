/*
 * Plays the picture book scene with scripted taps, drags, button presses and back keys, then
 * judges it by a JSON dump of its nodes, the sounds played, the requested scenes and the stored
 * settings. A test prepares the data first, then opens the book, runs scripts that are expected to
 * return an empty string, and takes a new dump after each change, because a dump is only a
 * snapshot. Nodes are found by tag, pictures and texts by collecting them from a subtree. The
 * layout tests compare boxes instead, for whole pages and for each breed's popup.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "OnlySceneFlow.h"
#include "ZukanStage.h"
#include "engine/scene/Director.h"
#include "shell/ExitConfirmPop.h"
#include "shell/MenuBar.h"
#include "store/SettingsKeys.h"
#include "engine/stage/SceneDump.h"
#include "store/Util.h"
#include "zukan/ZukanDetailPop.h"
#include "zukan/ZukanLayer.h"

namespace {

using json = nlohmann::json;

// Icon and badge tags are a base plus the breed number. A tag that is not in the dump gives null,
// which the tests use to prove that something is not shown.
json icon(const json& dump, int breed) { return findTagged(dump, ZukanLayer::kIconTagBase + breed); }
json badge(const json& dump, int breed) { return findTagged(dump, ZukanLayer::kBadgeTagBase + breed); }
json popup(const json& dump) { return findTagged(dump, ZukanLayer::kPopupTag); }

// A silhouette is the icon in black at opacity 70. The defaults make a node without these fields
// count as coloured. A null node makes value() throw, so the icon must exist.
bool isSilhouette(const json& node) {
  return node.value("opacity", 255) == 70 && node.value("color", json::array()) == json::array({0, 0, 0});
}

// The position comes from the dump, so the dump must show the page as it stands when the script
// runs. The closing newline lets further commands be appended.
std::string tapOn(const json& node) {
  return "tap " + std::to_string(node["x"].get<double>()) + " " + std::to_string(node["y"].get<double>()) + "\n";
}

// A button's own pictures (shown and pressed) are its sprites at z 0; it counts once, by
// what it shows. What rides on it above them (a popup that is one big button) counts.
bool buttonsOwnPicture(const json& parent, const json& child) {
  // A missing z counts as 0. Skipping a child also skips everything below it.
  return parent.value("kind", "") == "menu_item" && child.value("kind", "") == "sprite" && child.value("z", 0) == 0;
}

// Every picture (sprite or button) under a node, by the picture it shows.
void collectFrames(const json& node, std::vector<std::string>& frames) {
  if (node.contains("frame")) frames.push_back(node["frame"]);
  for (const auto& child : node.value("children", json::array()))
    if (!buttonsOwnPicture(node, child)) collectFrames(child, frames);
}
// The null check comes first because value() throws on null; a missing node therefore simply has
// no frames.
std::vector<std::string> framesUnder(const json& node) {
  std::vector<std::string> frames;
  if (!node.is_null()) collectFrames(node, frames);
  return frames;
}

int count(const std::vector<std::string>& items, const std::string& item) {
  return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// Builds one press and one short wait for each turn, so 13 presses of the forward arrow lead from
// page 1 to page 14.
std::string turns(const char* arrow, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += "press ";
    out += arrow;
    out += "\nwait 0.05\n";
  }
  return out;
}

class ZukanSceneTest : public testing::Test {
 protected:
  // Sound is on for all tests of this fixture, since several compare the exact list of sounds
  // played.
  void SetUp() override { stage_.data().setBool("isSound", true); }
  ZukanStage stage_;
};

TEST_F(ZukanSceneTest, NewPlayerSeesSixSilhouettesThatOpenNothing) {
  stage_.open();
  const json dump = stage_.dump();
  EXPECT_EQ(iconsShown(dump), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int breed = 1; breed <= 6; ++breed) {
    EXPECT_TRUE(isSilhouette(icon(dump, breed))) << breed;
    EXPECT_TRUE(badge(dump, breed).is_null()) << breed;
  }
  // Page 1 has nothing before it, so the back arrow is absent rather than disabled.
  EXPECT_TRUE(findTagged(dump, ZukanLayer::kPrevArrowTag).is_null());
  EXPECT_EQ(findTagged(dump, ZukanLayer::kNextArrowTag).value("normal_image", ""), "arrow2_1.png");
  EXPECT_EQ(findTagged(dump, ZukanLayer::kPageLabelTag).value("text", ""), "1/14");

  ASSERT_EQ(stage_.script(tapOn(icon(dump, 1)) + "wait 0.3\n"), "");
  // Both the node tree and the book's own state are asked, so neither a popup without state nor a
  // state without popup gets through.
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  EXPECT_FALSE(stage_.book()->isPopupOpen());
}

TEST_F(ZukanSceneTest, FirstShipmentShowsInColourWithABadgeUntilItsPopupIsOpened) {
  stage_.data().shipped({3}, 950);
  stage_.data().setBool("virgin_3", true);
  stage_.open();
  json dump = stage_.dump();
  EXPECT_FALSE(isSilhouette(icon(dump, 3)));
  EXPECT_TRUE(isSilhouette(icon(dump, 4)));
  EXPECT_EQ(badge(dump, 3).value("frame", ""), "osirase_new.png");
  // Drops the sounds of opening the book, so the check below sees the tap's click alone.
  stage_.takeSounds();

  ASSERT_EQ(stage_.script(tapOn(icon(dump, 3)) + "wait 0.3\n"), "");
  dump = stage_.dump();
  const json detail = popup(dump);
  ASSERT_FALSE(detail.is_null());
  // popupD.png is itself a button. It counts once because its own pictures are skipped, while the
  // pig pictures riding on it are still collected.
  EXPECT_EQ(count(framesUnder(detail), "popupD.png"), 1);
  EXPECT_EQ(count(framesUnder(detail), "pig003_1.png"), 1);
  EXPECT_EQ(count(framesUnder(detail), "pig003_4.png"), 1);
  const auto texts = labelTexts(detail);
  for (const char* text : {"Black Pig", "Highest Price:", "950pt", "Sold So Far: 1", "Eats Anything"})
    EXPECT_EQ(count(texts, text), 1) << text;
  EXPECT_EQ(stage_.takeSounds(), std::vector<std::string>{"click2.mp3"});
  // The new flag is cleared as soon as the popup opens, not when it closes.
  EXPECT_FALSE(Settings::get(SettingsKeys::virgin, 3));
  // An open popup takes the touches away from the book; they come back at the closing press below.
  EXPECT_FALSE(stage_.book()->hearsTouches());

  // The menu bar stays still under the popup; the popup itself closes it.
  requestedScenes().clear();
  ASSERT_EQ(stage_.script("press menu_1_1.png\nwait 0.1\n"), "");
  EXPECT_TRUE(requestedScenes().empty());
  ASSERT_EQ(stage_.script("press popupD.png\nwait 0.1\n"), "");
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  EXPECT_TRUE(stage_.book()->hearsTouches());

  // Leaves page 1 and comes back, so the badge is looked for on a page shown anew.
  ASSERT_EQ(stage_.script("press arrow2_1.png\nwait 0.1\npress arrow1_1.png\nwait 0.1\n"), "");
  EXPECT_TRUE(badge(stage_.dump(), 3).is_null());
}

TEST_F(ZukanSceneTest, CompletedPagePaysOneRareTicketAtItsFirstView) {
  stage_.data().setInt("rare_chiket", 2);
  stage_.data().shippedPage(2);
  stage_.open();
  // Page 2 is already full, but the book opens on page 1, so its bonus must wait until the page is
  // turned to.
  EXPECT_TRUE(popup(stage_.dump()).is_null());

  ASSERT_EQ(stage_.script("press arrow2_1.png\nwait 0.1\n"), "");
  const json bonus = popup(stage_.dump());
  ASSERT_FALSE(bonus.is_null());
  const auto texts = labelTexts(bonus);
  EXPECT_EQ(count(texts, "You have completed\npage 2!!"), 1);
  EXPECT_EQ(count(texts, "You received\nRare Hunting Ticket x 1!!"), 1);
  EXPECT_EQ(count(framesUnder(bonus), "ticket2.png"), 1);
  // The ticket, from 2 to 3, and the page flag are stored while the popup is still open, so
  // payment does not depend on closing it.
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 3);
  EXPECT_TRUE(Settings::get(SettingsKeys::page, 2));

  ASSERT_EQ(stage_.script("press popupA.png\nwait 0.1\npress arrow2_1.png\nwait 0.1\npress arrow1_1.png\nwait 0.1\n"),
            "");
  EXPECT_EQ(stage_.book()->currentPage(), 2);
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  // Coming back by page turn is checked above; opening the book again checks that the bonus is not
  // repeated in a later visit either.
  stage_.open();
  ASSERT_EQ(stage_.script("press arrow2_1.png\nwait 0.1\n"), "");
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 3);
}

TEST_F(ZukanSceneTest, LastPageBonusNowFullCompletionAtTheNextVisitOnly) {
  // A store of this version: its page flags are where the book left them.
  stage_.data().setBool("v130", true);
  for (int page = 1; page <= 13; ++page) stage_.data().setBool("page_" + std::to_string(page), true);
  stage_.data().shipped({900, 901});
  stage_.open();
  // Thirteen turns from page 1 reach page 14, the one page not paid yet. Breeds 900 and 901 are
  // enough to fill it, as the book is not complete at this moment.
  ASSERT_EQ(stage_.script(turns("arrow2_1.png", 13)), "");
  json dump = stage_.dump();
  EXPECT_EQ(iconsShown(dump), (std::vector<int>{900, 901}));
  EXPECT_TRUE(findTagged(dump, ZukanLayer::kNextArrowTag).is_null());
  EXPECT_EQ(labelTexts(popup(dump)),
            (std::vector<std::string>{"You have completed\npage 14!!", "You received\nRare Hunting Ticket x 1!!"}));
  ASSERT_EQ(stage_.script("press popupA.png\nwait 0.1\n"), "");
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  // All 14 pages are paid now, but the full completion must not follow in the same visit.
  EXPECT_FALSE(Settings::get(SettingsKeys::page_all));

  stage_.takeSounds();
  stage_.open();
  dump = stage_.dump();
  const json full = popup(dump);
  ASSERT_FALSE(full.is_null());
  EXPECT_EQ(count(labelTexts(full), "is now unlocked!!"), 1);
  EXPECT_EQ(count(framesUnder(full), "zukancomplete.png"), 1);
  EXPECT_TRUE(findTagged(dump, ZukanLayer::kKiraTag).value("active", false));
  // page_all is stored when the message appears, before the player closes it.
  EXPECT_TRUE(Settings::get(SettingsKeys::page_all));
  EXPECT_EQ(stage_.takeSounds(), std::vector<std::string>{"pika.mp3"});

  // The message rises into place and the fanfare follows.
  ASSERT_EQ(stage_.script("wait 4\n"), "");
  // The first sound was taken above, so this list holds only what played during the four seconds.
  EXPECT_EQ(stage_.takeSounds(), std::vector<std::string>{"jyaan.mp3"});
  ASSERT_EQ(stage_.script("press popupA.png\nwait 0.1\n" + turns("arrow2_1.png", 13)), "");
  dump = stage_.dump();
  // The completed book lists four breeds on page 14. The two new ones were never shipped, so they
  // are silhouettes, and the page pays no second bonus.
  EXPECT_EQ(iconsShown(dump), (std::vector<int>{900, 901, 903, 904}));
  EXPECT_TRUE(isSilhouette(icon(dump, 903)));
  EXPECT_TRUE(isSilhouette(icon(dump, 904)));
  EXPECT_TRUE(popup(dump).is_null());
  // Pages 1 to 13 were flagged directly, without a claim, so the one ticket is page 14's.
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);

  // The third visit finds page_all set and stays quiet.
  stage_.open();
  EXPECT_TRUE(popup(stage_.dump()).is_null());
}

TEST_F(ZukanSceneTest, OldPageFlagIsMovedWhenTheBookOpens) {
  // v130 is left unset, which is what makes opening the book move the flag from page 12 to page
  // 14.
  stage_.data().setBool("page_12", true);
  stage_.open();
  EXPECT_FALSE(Settings::get(SettingsKeys::page, 12));
  EXPECT_TRUE(Settings::get(SettingsKeys::page, 14));
  EXPECT_TRUE(Settings::get(SettingsKeys::v130));
}

TEST_F(ZukanSceneTest, SwipeFromAnIconTurnsWithoutOpeningAndStopsAtTheCovers) {
  stage_.data().shipped({1});
  stage_.open();
  const json first = icon(stage_.dump(), 1);
  // Kept for the short stroke at the end, which is valid because the book is back on page 1 by
  // then.
  const double x = first["x"], y = first["y"];
  stage_.takeSounds();

  // Leftwards across the icon in under 0.1 s: page 2, no popup.
  ASSERT_EQ(stage_.script("drag " + std::to_string(x + 60) + " " + std::to_string(y) + " " + std::to_string(x - 60) +
                          " " + std::to_string(y) + " 0.05\nwait 0.3\n"),
            "");
  EXPECT_EQ(stage_.book()->currentPage(), 2);
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  EXPECT_EQ(findTagged(stage_.dump(), ZukanLayer::kPageLabelTag).value("text", ""), "2/14");
  EXPECT_EQ(stage_.takeSounds(), std::vector<std::string>{"pageturn1.mp3"});

  // Rightwards twice: back to page 1, then nowhere and silent.
  ASSERT_EQ(stage_.script("drag 40 200 200 200 0.1\nwait 0.1\n"), "");
  EXPECT_EQ(stage_.book()->currentPage(), 1);
  EXPECT_EQ(stage_.takeSounds(), std::vector<std::string>{"pageturn1.mp3"});
  // The same stroke as before: from page 2 it turned back, but from page 1 there is no page to go
  // to, so no turning sound may play.
  ASSERT_EQ(stage_.script("drag 40 200 200 200 0.1\nwait 0.1\n"), "");
  EXPECT_EQ(stage_.book()->currentPage(), 1);
  EXPECT_TRUE(stage_.takeSounds().empty());

  // A short stroke is no turn; on the icon it is a tap.
  ASSERT_EQ(stage_.script("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x - 8) + " " +
                          std::to_string(y) + " 0.05\nwait 0.3\n"),
            "");
  EXPECT_EQ(stage_.book()->currentPage(), 1);
  EXPECT_FALSE(popup(stage_.dump()).is_null());
}

// A quick flick may reach the scene as a press and a lift with no move between them.
TEST_F(ZukanSceneTest, FlickFromAnIconWithoutMovesOpensNothing) {
  stage_.data().shipped({1, 2});
  stage_.open();
  // The icon is looked up anew for each flick, since the page may have changed. The finger goes
  // down on it and lifts dx units away, with no move in between.
  auto flick = [this](int breed, double dx) {
    const json from = icon(stage_.dump(), breed);
    const double x = from["x"], y = from["y"];
    return stage_.script("down " + std::to_string(x) + " " + std::to_string(y) + "\nup " + std::to_string(x + dx) +
                         " " + std::to_string(y) + "\nwait 0.3\n");
  };

  // Leftwards off breed 2: page 2, and no popup of the breed left behind on page 1.
  ASSERT_EQ(flick(2, -150), "");
  EXPECT_EQ(stage_.book()->currentPage(), 2);
  // Breed 2 is shipped and would open on a tap, so the lift must be recognised as a turn and not
  // as a tap on the icon first touched.
  ASSERT_FALSE(stage_.book()->isPopupOpen());

  // Back past the cover keeps page 1, and still opens nothing.
  ASSERT_EQ(stage_.script("press arrow1_1.png\nwait 0.05\n"), "");
  ASSERT_EQ(flick(1, 150), "");
  EXPECT_EQ(stage_.book()->currentPage(), 1);
  EXPECT_FALSE(stage_.book()->isPopupOpen());

  // Too short to turn, but the finger left the icon: no page turn, no popup.
  ASSERT_EQ(flick(1, 40), "");
  EXPECT_EQ(stage_.book()->currentPage(), 1);
  EXPECT_FALSE(stage_.book()->isPopupOpen());
  EXPECT_TRUE(popup(stage_.dump()).is_null());
}

TEST_F(ZukanSceneTest, BackKeyQuestionOverAPopupKeepsTheBookStillUntilThePopupCloses) {
  stage_.data().shipped({1});
  stage_.open();
  // The back key is sent twice, yet a single "no" must be enough to return to the popup.
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 1)) + "wait 0.3\nback\nback\nwait 0.1\n"), "");
  EXPECT_EQ(static_cast<int>(labelTexts(findTagged(stage_.dump(), ExitConfirmPop::kTag)).size()), 1);
  ASSERT_EQ(stage_.script("press popup_button_no.png\nwait 0.1\n"), "");
  EXPECT_TRUE(stage_.book()->isPopupOpen());
  // Closing the question must not wake the book while its own popup is still open.
  EXPECT_FALSE(stage_.book()->hearsTouches());
  ASSERT_EQ(stage_.script("press popupD.png\nwait 0.1\n"), "");
  EXPECT_TRUE(stage_.book()->hearsTouches());

  // While the question is up it holds every touch: the popup under it cannot be closed
  // until the question is answered, and the book wakes up only when the popup closes.
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 1)) + "wait 0.3\nback\nwait 0.1\npress popupD.png\nwait 0.1\n"),
            "");
  EXPECT_TRUE(stage_.book()->isPopupOpen());
  ASSERT_EQ(stage_.script("press popup_button_no.png\nwait 0.1\n"), "");
  EXPECT_TRUE(stage_.book()->isPopupOpen());
  EXPECT_FALSE(stage_.book()->hearsTouches());
  ASSERT_EQ(stage_.script("press popupD.png\nwait 0.1\n"), "");
  EXPECT_TRUE(stage_.book()->hearsTouches());
  // A real swipe, 210 units to the left, proves that the book reacts again, beyond what
  // hearsTouches() reports.
  ASSERT_EQ(stage_.script("drag 250 200 40 200 0.1\nwait 0.1\n"), "");
  EXPECT_EQ(stage_.book()->currentPage(), 2);
}

TEST_F(ZukanSceneTest, BackKeyRightAfterATapOpensOnlyTheQuestion) {
  stage_.data().shipped({1});
  stage_.data().setBool("virgin_1", true);
  stage_.open();
  stage_.takeSounds();
  // There is no wait between the tap and the back key, so the question arrives before the tapped
  // breed has opened. The pending opening must be dropped: no popup, no click sound, and the new
  // flag untouched.
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 1)) + "back\nwait 0.3\n"), "");
  EXPECT_FALSE(findTagged(stage_.dump(), ExitConfirmPop::kTag).is_null());
  EXPECT_FALSE(stage_.book()->isPopupOpen());
  EXPECT_TRUE(popup(stage_.dump()).is_null());
  EXPECT_TRUE(stage_.takeSounds().empty());

  // Answered "no", the book is as it was: the badge still waits and a tap opens the breed.
  ASSERT_EQ(stage_.script("press popup_button_no.png\nwait 0.1\n"), "");
  // The badge would be gone if the dropped tap had already marked breed 1 as seen.
  EXPECT_FALSE(badge(stage_.dump(), 1).is_null());
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 1)) + "wait 0.3\n"), "");
  EXPECT_TRUE(stage_.book()->isPopupOpen());
}

// A breed list without breed 3 (a damaged or older data file): the book still opens, the
// breed shows without stars lit, and its popup stays shut.
TEST_F(ZukanSceneTest, BreedMissingFromTheListShowsButDoesNotOpen) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Util::databasePath().c_str(), &db), SQLITE_OK);
  // The row goes before open(), so the book reads a list that already lacks it.
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM pig_about WHERE pNo = 3", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  stage_.data().shipped({3, 4});
  stage_.open();
  const json dump = stage_.dump();
  // Colour depends on the shipment, not on the breed list, so breed 3 is no silhouette even
  // without its row.
  EXPECT_FALSE(isSilhouette(icon(dump, 3)));
  EXPECT_EQ(count(framesUnder(findTagged(dump, ZukanLayer::kStarsTagBase + 3)), "star_2.png"), 5);
  // Breed 4 now stands where breed 3 would: it is found by its number.
  ASSERT_EQ(stage_.script(tapOn(icon(dump, 3)) + "wait 0.3\n"), "");
  EXPECT_FALSE(stage_.book()->isPopupOpen());
  ASSERT_EQ(stage_.script(tapOn(icon(dump, 4)) + "wait 0.3\n"), "");
  EXPECT_EQ(count(labelTexts(popup(stage_.dump())), "Brown Pig"), 1);
}

TEST_F(ZukanSceneTest, MenuBarOpensAFreshBook) {
  stage_.open();
  requestedScenes().clear();
  // The page is turned first, so that page 1 at the end proves a new book and not the old one left
  // where it was.
  ASSERT_EQ(stage_.script("press arrow2_1.png\nwait 0.1\npress menu_3_2.png\nwait 0.1\n"), "");
  EXPECT_EQ(requestedScenes(), std::vector<SceneKind>{SceneKind::Zukan});
  EXPECT_EQ(stage_.book()->currentPage(), 1);
}

TEST_F(ZukanSceneTest, EnglishTextShowsCommasForUnderscores) {
  stage_.data().shipped({1});
  stage_.open();
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 1)) + "wait 0.3\n"), "");
  const auto texts = labelTexts(popup(stage_.dump()));
  // In English the whole comment is one label, so it can be matched as a single string; in
  // Japanese it is split into several.
  EXPECT_EQ(count(texts, "The most ordinary pig of all. Eats anything and grows up fast, a perfect first pig."), 1);
}

// Everything of the page stands inside the screen and below the menu bar, on both screens.
class ZukanLayoutTest : public testing::TestWithParam<bool> {};

// y grows upwards: box y is the lower edge and y + height the upper one, which may not pass top.
// The screen is 320 units wide.
void expectInside(const json& node, double top, const std::string& what) {
  const json& box = node["box"];
  EXPECT_GE(box["x"].get<double>(), 0) << what;
  EXPECT_GE(box["y"].get<double>(), 0) << what;
  EXPECT_LE(box["x"].get<double>() + box["width"].get<double>(), 320) << what;
  EXPECT_LE(box["y"].get<double>() + box["height"].get<double>(), top) << what;
}

TEST_P(ZukanLayoutTest, PageFitsBelowTheMenuBar) {
  ZukanStage stage({"en", GetParam()});
  stage.open();
  // Page 2 has both arrows, so both are measured; page 1 would lack the one leading back.
  ASSERT_EQ(stage.script("press arrow2_1.png\nwait 0.1\n"), "");
  const json dump = stage.dump();
  const json bar = findTagged(dump, MenuBar::kTag);
  // The lowest edge among the bar's items is the limit for the page; 1e9 is only a starting value
  // for the minimum.
  double barBottom = 1e9;
  for (const auto& item : bar["children"]) barBottom = std::min(barBottom, item["box"]["y"].get<double>());
  const json page = findTagged(dump, ZukanLayer::kPageTag);
  ASSERT_FALSE(page.is_null());
  for (const auto& node : page["children"]) {
    // For a menu the arrows inside are measured, not the menu node around them.
    if (node["kind"] == "menu") {
      for (const auto& arrow : node["children"]) expectInside(arrow, barBottom, "arrow");
    } else {
      expectInside(node, barBottom, "tag " + std::to_string(node["tag"].get<int>()));
    }
  }
  expectInside(findTagged(dump, ZukanLayer::kPageLabelTag), barBottom, "page label");
}

INSTANTIATE_TEST_SUITE_P(Screens, ZukanLayoutTest, testing::Values(false, true));

class ZukanJapaneseTest : public testing::Test {
 protected:
  ZukanStage stage_{{"ja", true}};
};

TEST_F(ZukanJapaneseTest, DetailShowsFourCommentLinesAndTheFoodIconsThatFit) {
  stage_.data().shipped({37, 48, 56});
  stage_.open();
  // Breed 37 is on page (37 - 1) / 6 + 1 = 7, six turns from page 1.
  ASSERT_EQ(stage_.script(turns("arrow2_1.png", 6)), "");
  ASSERT_EQ(stage_.book()->currentPage(), 7);
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 37)) + "wait 0.3\n"), "");
  json detail = popup(stage_.dump());
  ASSERT_FALSE(detail.is_null());
  EXPECT_EQ(count(framesUnder(detail), "popupE.png"), 1);
  EXPECT_EQ(count(framesUnder(detail), "food_02.png"), 1);
  EXPECT_EQ(count(framesUnder(detail), "food_07.png"), 1);
  int commentLines = 0;
  std::function<void(const json&)> visit = [&](const json& node) {
    // The comment lines are told from the other labels by their font size of 12.
    if (node.value("kind", "") == "label" && node.value("font_size", 0.0) == 12) ++commentLines;
    for (const auto& child : node.value("children", json::array())) visit(child);
  };
  visit(detail);
  EXPECT_EQ(commentLines, 4);
  EXPECT_EQ(count(labelTexts(detail), "出荷数：  1頭"), 1);

  // Breed 48 is on page 8, one turn on. Breed 56 below is on page 10, two more. The popup has to
  // be closed before each turn, as the book ignores touches under it.
  ASSERT_EQ(stage_.script("press popupE.png\nwait 0.1\n" + turns("arrow2_1.png", 1)), "");
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 48)) + "wait 0.3\n"), "");
  EXPECT_EQ(count(labelTexts(popup(stage_.dump())), "トリュフ ハンター"), 1);

  ASSERT_EQ(stage_.script("press popupE.png\nwait 0.1\n" + turns("arrow2_1.png", 2)), "");
  ASSERT_EQ(stage_.script(tapOn(icon(stage_.dump(), 56)) + "wait 0.3\n"), "");
  detail = popup(stage_.dump());
  const auto frames = framesUnder(detail);
  EXPECT_EQ(count(frames, "food_05.png"), 1);
  // The sum is 0 only if neither of the two further food icons is shown.
  EXPECT_EQ(count(frames, "food_06.png") + count(frames, "food_07.png"), 0);
}

}  // namespace

namespace {

// Holds edges instead of origin and size, so boxes compare directly; y1 is the upper edge.
struct Box {
  double x0, y0, x1, y1;
};

Box boxOf(const json& node) {
  const json& b = node["box"];
  const double x = b["x"], y = b["y"], w = b["width"], h = b["height"];
  return {x, y, x + w, y + h};
}

// Pairs each label with its text and each sprite with its picture name, which identify them in the
// checks and in failure messages. Buttons are not collected and their own pictures are skipped, so
// the frame is not compared with itself.
void collectBoxes(const json& node, std::vector<std::pair<std::string, Box>>& out) {
  const std::string kind = node.value("kind", "");
  if (kind == "label" || kind == "sprite") out.emplace_back(node.value("text", node.value("frame", kind)), boxOf(node));
  for (const auto& child : node.value("children", json::array()))
    if (!buttonsOwnPicture(node, child)) collectBoxes(child, out);
}

// The parameter is the language code. One test walks through all breeds, so each message carries
// the breed number.
class DetailLayoutTest : public testing::TestWithParam<const char*> {};

// Every breed's popup, in both languages: texts, pictures and stars stay inside the
// frame, and the picture-book text ends above the stars.
TEST_P(DetailLayoutTest, EveryBreedFitsItsFrame) {
  ZukanStage stage({GetParam(), true});
  stage.open();
  const bool japanese = std::string(GetParam()) == "ja";
  const ZukanTexts texts(japanese);
  const eng::Vec2 centre(160, 284);
  for (const BreedRow& row : Util::getAboutAllData()) {
    auto popup = ZukanDetailPop::create(row, row.pNo, {99, 123456}, texts, centre, [] {});
    // Stops before the next line, which dereferences the popup.
    ASSERT_NE(popup, nullptr) << row.pNo;
    // Written out as text and parsed again, so that the helpers for stage dumps can read this
    // popup, which is built without opening it in the book.
    const json dump = nlohmann::json::parse(eng::dumpNode(*popup).dump());
    std::vector<std::pair<std::string, Box>> boxes;
    collectBoxes(dump, boxes);
    // Starts inside out, with x0 above x1, so a frame that is not found fails the ASSERT_LT below.
    Box frame{1e9, 1e9, -1e9, -1e9};
    std::function<void(const json&)> findFrame = [&](const json& node) {
      if (node.value("kind", "") == "menu_item") frame = boxOf(node);
      for (const auto& child : node.value("children", json::array())) findFrame(child);
    };
    findFrame(dump);
    // starsTop becomes the highest upper edge of the stars and commentBottom the lowest lower edge
    // of the text. With stars up to 120 and text down to 130, the text ends above them.
    double starsTop = -1e9, commentBottom = 1e9;
    const std::vector<std::string> comment = texts.commentLines(row.zukan_comment);
    for (const auto& [what, box] : boxes) {
      EXPECT_GE(box.x0, frame.x0) << row.pNo << " " << what;
      EXPECT_LE(box.x1, frame.x1) << row.pNo << " " << what;
      EXPECT_GE(box.y0, frame.y0) << row.pNo << " " << what;
      EXPECT_LE(box.y1, frame.y1) << row.pNo << " " << what;
      if (what == "star_1.png" || what == "star_2.png") starsTop = std::max(starsTop, box.y1);
      // A label belongs to the comment when it equals one of the lines from commentLines(), so
      // each label must hold a whole line unchanged.
      if (std::find(comment.begin(), comment.end(), what) != comment.end())
        commentBottom = std::min(commentBottom, box.y0);
    }
    ASSERT_LT(frame.x0, frame.x1) << row.pNo;
    // This and the next check prove that stars and comment lines were found. With the starting
    // values left in place, the last comparison would pass without measuring anything.
    ASSERT_GT(starsTop, -1e9) << row.pNo;
    ASSERT_LT(commentBottom, 1e9) << row.pNo;
    EXPECT_GT(commentBottom, starsTop) << row.pNo;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DetailLayoutTest, testing::Values("en", "ja"));

}  // namespace
