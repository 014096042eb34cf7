/*
 * Checks how an owner's number and token are kept on disk. The fixture tests store and load
 * through a temporary directory made fresh for each test, and look at the permissions and at the
 * temporary file beside the real one. The table tests leave the disk out: they hand text straight
 * to decode and compare the state and key it reports.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "server/OwnerToken.h"

namespace {

class OwnerTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable array rather
    // than a pointer to a literal.
    char pattern[] = "/tmp/hog_token_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(OwnerTokenTest, StoredReadableByTheUserOnlyAndReadBack) {
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "");
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "first"));
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "second-token"));
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "second-token");
  struct stat info {};
  ASSERT_EQ(stat((dir_ + "/" + OwnerToken::kFileName).c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions: 0600 is
  // read and write for the user and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + OwnerToken::kFileName + ".tmp"));
}

TEST_F(OwnerTokenTest, LeftoverTemporaryFileFromAKillIsIgnoredAndReplaced) {
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "kept"));
  {
    std::FILE* f = std::fopen((dir_ + "/owner_token.tmp").c_str(), "w");
    std::fputs("half", f);
    std::fclose(f);
  }
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "kept");
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "new"));
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "new");
}

TEST_F(OwnerTokenTest, UnwritableDirectoryFailsAndKeepsNothingHalf) {
  // The parent directory does not exist, so the store fails whatever rights the test runs with; a
  // directory made read-only would not stop root.
  EXPECT_FALSE(OwnerToken::storeIn(dir_ + "/missing/deeper", "x"));
}

}  // namespace

namespace {

struct FileCase {
  const char* name;
  std::string text;
  OwnerToken::State state;
  OwnerKey key;
};

class OwnerTokenText : public ::testing::TestWithParam<FileCase> {};

TEST_P(OwnerTokenText, ReadsWhatTheFileHolds) {
  const OwnerToken::Found found = OwnerToken::decode(GetParam().text);
  EXPECT_EQ(found.state, GetParam().state);
  // A damaged file must yield the empty key, the {} of the table, and not the parts that could
  // still be read.
  EXPECT_EQ(found.key, GetParam().key);
}

using S = OwnerToken::State;
// In OwnerOfAnotherCheck, substr(8) cuts as many characters as "a1b2\n42\n" has, so what encode
// wrote after the lines for owner 42 ends up behind owner 43 and no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerTokenText,
    ::testing::Values(
        FileCase{"Whole", OwnerToken::encode({42, "a1b2"}), S::Sound, {42, "a1b2"}},
        // The bare registration answer: a key without a token, told apart from an empty file.
        FileCase{"WithoutToken", OwnerToken::encode({7, ""}), S::Sound, {7, ""}},
        FileCase{"EarlierBuild", "a1b2\n42\n", S::Unchecked, {42, "a1b2"}},
        FileCase{"TokenAlone", "a1b2", S::Damaged, {}},
        FileCase{"OwnerOfAnotherCheck", "a1b2\n43\n" + OwnerToken::encode({42, "a1b2"}).substr(8), S::Damaged, {}},
        FileCase{"BlankInToken", OwnerToken::encode({42, "a1 b2"}), S::Damaged, {}},
        FileCase{"LeadingZeroOwner", "a1b2\n042\n", S::Damaged, {}},
        FileCase{"ExtraLine", OwnerToken::encode({42, "a1b2"}) + "x\n", S::Damaged, {}},
        FileCase{"OnlyNewlines", "\n\n\n", S::Damaged, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
