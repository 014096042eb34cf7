/*
 * Checks that SpawnUrlOpener hands an address to xdg-open as one unchanged argument, and that it
 * reports failure when PATH holds no such helper. The fixture puts its own script first on PATH,
 * and that script writes its argument count and arguments to a file. The test polls for this file,
 * since open may return before the script is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "platform/SpawnUrlOpener.h"

namespace {

// A stand-in "xdg-open" first on PATH that writes down the arguments it was given.
class SpawnUrlOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto script = bin_.path() / "xdg-open";
    // The script writes to args.tmp and then renames it, so a poll that sees args finds it
    // complete.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (out_.path() / "args.tmp").string()
                          << "\"\nmv \"" << (out_.path() / "args.tmp").string() << "\" \""
                          << (out_.path() / "args").string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    // PATH belongs to the whole process, so TearDown has to put the saved value back for later
    // tests.
    setenv("PATH", (bin_.str() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  // The helper runs on its own; give it a bounded while to finish.
  std::string argumentsSeen() const {
    const auto file = (out_.path() / "args").string();
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return eng::FileUtils::readWholeFile(file).value_or("<not started>");
  }

  TempDir bin_, out_;
  std::string savedPath_;
};

TEST_F(SpawnUrlOpenerTest, AddressIsOneArgumentAndNoShellReadsIt) {
  const std::string url = "http://x.example/?a=1;touch${IFS}pwned&b=$(id)`id`|cat";
  platform::SpawnUrlOpener opener;
  ASSERT_TRUE(opener.open(url));
  // The leading 1 is the argument count; an address split at a space or semicolon would give a
  // different count.
  EXPECT_EQ(argumentsSeen(), "1\n" + url + "\n");
  // Had a shell run the touch inside the address, this file would now be in the working directory.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SpawnUrlOpenerTest, MissingBrowserHelperIsReported) {
  setenv("PATH", out_.str().c_str(), 1);  // no xdg-open there
  platform::SpawnUrlOpener opener;
  EXPECT_FALSE(opener.open("http://x.example/"));
}

}  // namespace
