/*
 * Checks the identifier that is made once per data directory and kept in a file there. Most tests
 * call loadOrCreate on a temporary directory and compare its result with the file or with a second
 * call; the others try the random generator and the shape check on their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "platform/DeviceId.h"

namespace {

using platform::DeviceId;

std::string fileText(const std::filesystem::path& path) {
  // The marker keeps a file that cannot be read apart from one that is empty.
  return eng::FileUtils::readWholeFile(path.string()).value_or("<missing>");
}

TEST(DeviceIdTest, MadeOnceAndReadBackFromTheSameDirectory) {
  TempDir dir;
  const auto first = DeviceId::loadOrCreate(dir.str());
  ASSERT_TRUE(first);
  EXPECT_TRUE(DeviceId::isWellFormed(*first)) << *first;
  EXPECT_EQ(fileText(dir.path() / DeviceId::kFileName), *first + "\n");
  EXPECT_EQ(DeviceId::loadOrCreate(dir.str()), first);
}

TEST(DeviceIdTest, DiffersBetweenDirectories) {
  TempDir a, b;
  const auto idA = DeviceId::loadOrCreate(a.str());
  const auto idB = DeviceId::loadOrCreate(b.str());
  ASSERT_TRUE(idA && idB);
  EXPECT_NE(*idA, *idB);
}

TEST(DeviceIdTest, RandomIdsAreVersion4AndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const auto id = DeviceId::makeRandom();
    ASSERT_TRUE(id);
    // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version digit. Index 19 opens
    // the fourth and holds the variant, whose top bits 10 allow just 8, 9, a or b.
    EXPECT_EQ((*id)[14], '4');
    EXPECT_NE(std::string("89ab").find((*id)[19]), std::string::npos) << *id;
    seen.insert(*id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(DeviceIdTest, DamagedFileIsKeptAsideAndReplaced) {
  TempDir dir;
  const auto path = dir.path() / DeviceId::kFileName;
  {
    // The block closes the stream, so the text is on disk before loadOrCreate reads it.
    std::ofstream out(path);
    out << "not-an-id";
  }
  const auto id = DeviceId::loadOrCreate(dir.str());
  ASSERT_TRUE(id);
  EXPECT_TRUE(DeviceId::isWellFormed(*id));
  EXPECT_EQ(fileText(dir.path() / "device_id.broken"), "not-an-id");
  EXPECT_EQ(DeviceId::loadOrCreate(dir.str()), id);
}

TEST(DeviceIdTest, UnwritableDirectoryGivesNothingRatherThanAnUnstableId) {
  TempDir dir;
  // A plain file in place of the directory makes the write fail even for root.
  const auto notADirectory = dir.path() / "plain-file";
  std::ofstream(notADirectory) << "x";
  EXPECT_FALSE(DeviceId::loadOrCreate(notADirectory.string()));
}

// The rejected samples are empty, one character short, with the first dash one place late, and
// with a "g" that is no hex digit.
TEST(DeviceIdTest, WellFormedMeansTheUuidShape) {
  EXPECT_TRUE(DeviceId::isWellFormed("0f8fad5b-d9cb-469f-a165-70867728950e"));
  EXPECT_FALSE(DeviceId::isWellFormed(""));
  EXPECT_FALSE(DeviceId::isWellFormed("0f8fad5b-d9cb-469f-a165-70867728950"));
  EXPECT_FALSE(DeviceId::isWellFormed("0f8fad5bd-9cb-469f-a165-70867728950e"));
  EXPECT_FALSE(DeviceId::isWellFormed("0f8fad5b-d9cb-469f-a165-70867728950g"));
}

}  // namespace
