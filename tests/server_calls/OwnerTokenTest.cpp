#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "server/OwnerToken.h"

namespace {

class OwnerTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + OwnerToken::kFileName + ".tmp"));
}

TEST_F(OwnerTokenTest, LeftoverTemporaryFileFromAKillIsIgnoredAndReplaced) {
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "kept"));
  { std::FILE* f = std::fopen((dir_ + "/owner_token.tmp").c_str(), "w"); std::fputs("half", f); std::fclose(f); }
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "kept");
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "new"));
  EXPECT_EQ(OwnerToken::loadFrom(dir_), "new");
}

TEST_F(OwnerTokenTest, UnwritableDirectoryFailsAndKeepsNothingHalf) {
  EXPECT_FALSE(OwnerToken::storeIn(dir_ + "/missing/deeper", "x"));
}

}  // namespace
