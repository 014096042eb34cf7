// Typing into a text box from a desktop keyboard and input method.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TextBox.h"
#include "stages/desktop/TextEntry.h"

namespace {

using desktop::TextEntry;

struct DropCase {
  const char* name;
  std::string text, expected;
};

// Each case gives a text and what must remain after one character is dropped.
class DropLastCharacterTest : public testing::TestWithParam<DropCase> {};

TEST_P(DropLastCharacterTest, RemovesAWholeCharacter) {
  EXPECT_EQ(desktop::dropLastCharacter(GetParam().text), GetParam().expected);
}

// The lengths in UTF-8 are what matters: 日 takes three bytes and 🐷 four, so "a日" must shrink from
// four bytes to one. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Texts, DropLastCharacterTest,
                         testing::Values(DropCase{"empty", "", ""}, DropCase{"ascii", "ab", "a"},
                                         DropCase{"one", "a", ""}, DropCase{"kanji", "日本", "日"},
                                         DropCase{"mixed", "a日", "a"}, DropCase{"four_bytes", "x🐷", "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    box = eng::TextBox::create({200, 30}, "");
    ASSERT_TRUE(box);
    // Set before follow(), so the entry begins with "Pig" already in the box and typing adds to
    // it.
    box->setText("Pig");
    box->setCallback([this](eng::TextBox*, eng::TextBoxEvent e) { events.push_back(e); });
    entry.follow(box.get());
  }
  std::shared_ptr<eng::TextBox> box;
  TextEntry entry;
  std::vector<eng::TextBoxEvent> events;
};

TEST_F(TextEntryTest, TypedTextShowsAsItGrowsAndIsCutToTheLimitInCharacters) {
  box->setMaxLength(5);
  entry.type("gy");
  EXPECT_EQ(box->getText(), "Piggy");
  entry.backspace();
  // Backspace left "Pigg", four characters, so only 日 fits under the limit of five. The result is
  // seven bytes long, which shows that the limit does not count bytes.
  entry.type("日本");
  EXPECT_EQ(box->getText(), "Pigg日");
  EXPECT_TRUE(events.empty());  // nothing is handed over before Return
}

TEST_F(TextEntryTest, CompositionShowsAfterTheTextAndIsReplacedByTheResult) {
  entry.type(" ");
  entry.compose("はな");
  EXPECT_EQ(box->getText(), "Pig はな");
  entry.backspace();  // the input method's own editing, not ours
  EXPECT_EQ(box->getText(), "Pig はな");
  // The result takes the place of the composed はな and does not follow it. From then on the text is
  // ordinary, and the next backspace removes 花.
  entry.type("花");
  EXPECT_EQ(box->getText(), "Pig 花");
  entry.backspace();
  EXPECT_EQ(box->getText(), "Pig ");
}

TEST_F(TextEntryTest, ReturnHandsTheWholeTextOverOnce) {
  entry.type("let");
  entry.submit();
  EXPECT_EQ(box->getText(), "Piglet");
  ASSERT_FALSE(events.empty());
  // Only the last event is fixed, so other events may come before Returned.
  EXPECT_EQ(events.back(), eng::TextBoxEvent::Returned);
  EXPECT_FALSE(entry.active());
  const size_t count = events.size();
  // The entry is no longer active, so a second Return sends no event and further typing does not
  // reach the box.
  entry.submit();
  entry.type("x");
  EXPECT_EQ(events.size(), count);
  EXPECT_EQ(box->getText(), "Piglet");
}

TEST_F(TextEntryTest, EscapeRestoresWhatTheBoxHad) {
  entry.type("sy");
  entry.cancel();
  EXPECT_EQ(box->getText(), "Pig");
  EXPECT_FALSE(entry.active());
  // Other events are allowed on cancel, but Returned would hand over a text the player gave up.
  EXPECT_EQ(std::count(events.begin(), events.end(), eng::TextBoxEvent::Returned), 0);
}

TEST_F(TextEntryTest, AnotherBoxStartsFromItsOwnText) {
  auto other = eng::TextBox::create({200, 30}, "");
  ASSERT_TRUE(other);
  other->setText("Hana");
  entry.type("gy");
  // Moving to another box leaves "Piggy" in the first one: unlike cancel(), it does not bring back
  // "Pig".
  EXPECT_TRUE(entry.follow(other.get()));
  entry.type("ko");
  EXPECT_EQ(other->getText(), "Hanako");
  EXPECT_EQ(box->getText(), "Piggy");
  EXPECT_TRUE(entry.follow(nullptr));
  EXPECT_FALSE(entry.active());
}

}  // namespace
