/*
 * Runs whole starts of the game against a real game server on this machine and checks that an
 * owner and the farm survive between starts. The fixture holds one server and one data directory,
 * and each start is a stage run of its own on that directory, so what carries over is what was
 * written to disk. Tests register an owner first, then damage or replace the token file, the
 * game's copy of it or both, and start again. Scene order, settings, the token file and the
 * server's owner count show which way the start took.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <filesystem>

#include "LoopbackServer.h"
#include "StageRun.h"
#include "engine/base/FileUtils.h"
#include "server/ErrPop.h"
#include "server/OwnerToken.h"
#include "shell/IntroLayer.h"

namespace {

using nlohmann::json;
constexpr int kErrPop = ErrPop::kTag;

// Types a name into the first start's dialog and confirms it, then leaves time for the farm to
// open before the settings are written out.
const std::string kRegister =
    "wait 0.5\n"
    "type ぶたのすけ\n"
    "press popup_button_ok.png\n"
    "wait 2\n"
    "settings settings.json\n";

const std::string kLaterStart =
    "wait 4\n"
    "dump after.json\n"
    "settings settings.json\n";

class Loopback : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test starts without a server
  // address.
  void SetUp() override { ASSERT_FALSE(server_.baseUrl().empty()) << "the game server did not start"; }

  // Makes the first start and keeps the number the server gave. Later checks compare with
  // ownerNo_, so call it before damaging files; another call replaces the number.
  void registerOwner() {
    StageRun first(data_.str(), "ja", realLocalNow());
    first.server(server_.baseUrl());
    ASSERT_EQ(first.run(kRegister), 0);
    ASSERT_EQ(first.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
    ownerNo_ = first.settings().value("ownerNo", 0);
    ASSERT_GT(ownerNo_, 0);
  }

  std::string tokenPath() const { return (data_.path() / OwnerToken::kFileName).string(); }
  // A missing file and an empty one both read as "".
  std::string fileText() const { return eng::FileUtils::readWholeFile(tokenPath()).value_or(""); }
  // The text up to the first line break; without one, find gives npos and the whole text is
  // returned.
  static std::string tokenOf(const std::string& file) { return file.substr(0, file.find('\n')); }
  nlohmann::json readSettings() const {
    // Parsing the empty text of a missing file throws, so a test cannot go on with empty settings.
    return nlohmann::json::parse(eng::FileUtils::readWholeFile((data_.path() / "settings.json").string()).value_or(""));
  }
  // Gives the first column of the first row, 0 for a statement that ends without rows, and -1 when
  // opening, preparing or stepping fails. A count of 0 and a finished DROP therefore look the
  // same.
  int sql(const std::string& path, const std::string& statement, bool write) const {
    sqlite3* db = nullptr;
    int value = -1;
    // Neither mode creates a file, so a wrong path ends as -1 and leaves no empty database behind.
    const int mode = write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &db, mode, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        const int step = sqlite3_step(st);
        value = step == SQLITE_ROW ? sqlite3_column_int(st, 0) : (step == SQLITE_DONE ? 0 : -1);
      }
      sqlite3_finalize(st);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both ways; closing
    // null does nothing.
    sqlite3_close(db);
    return value;
  }
  // Takes away the copy of the owner's key in the game's own database, so a start has only the
  // token file to go by.
  void dropCopy() const { ASSERT_EQ(sql((data_.path() / "app_data.db").string(), "DROP TABLE owner_copy", true), 0); }
  int ownersOnServer() const { return sql(server_.databaseFile(), "SELECT COUNT(*) FROM owners", false); }

  LoopbackServer server_;
  TempDir data_;
  int ownerNo_ = 0;
};

TEST_F(Loopback, FirstStartThenLaterStartAgainstTheGameServer) {
  registerOwner();
  EXPECT_EQ(OwnerToken::readFrom(data_.str()).state, OwnerToken::State::Sound);
  EXPECT_EQ(OwnerToken::readFrom(data_.str()).key.ownerNo, ownerNo_);

  StageRun later(data_.str(), "ja", realLocalNow());
  later.server(server_.baseUrl());
  ASSERT_EQ(later.run(kLaterStart), 0);
  EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  const auto paths = later.httpPaths();
  // Checked before front() and back(), which need a list that is not empty.
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths.front(), "pig/ntimer.php");
  EXPECT_EQ(paths.back(), "pig/adChange.php");
  EXPECT_EQ(later.settings()["ownerNo"], ownerNo_);
}

// The file lost or damaged: the game's copy brings the same owner back, and the server
// takes its requests.
TEST_F(Loopback, ALostOrDamagedTokenFileIsRestoredAndTheSameOwnerGoesOn) {
  registerOwner();
  const std::string whole = fileText();
  // "-" stands for deleting the file, because an empty text is already the case of an emptied one.
  const std::vector<std::pair<const char*, std::string>> damages = {
      {"deleted", "-"}, {"emptied", ""}, {"cut short", whole.substr(0, 20)}, {"garbage", "\x01\x02garbage\xFF\n"}};
  for (const auto& [name, bytes] : damages) {
    if (bytes == "-")
      std::filesystem::remove(tokenPath());
    else
      std::ofstream(tokenPath(), std::ios::binary | std::ios::trunc) << bytes;
    StageRun later(data_.str(), "ja", realLocalNow());
    later.server(server_.baseUrl());
    ASSERT_EQ(later.run(kLaterStart), 0) << name;
    EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"})) << name;
    EXPECT_EQ(later.settings()["ownerNo"], ownerNo_) << name;
    // Byte for byte the first file again. The next damage in the loop relies on it, since all
    // cases share one data directory.
    EXPECT_EQ(fileText(), whole) << name;
    // The token itself must not show up in the event log.
    EXPECT_EQ(later.eventText().find(tokenOf(whole)), std::string::npos) << name;
  }
  // Still one owner after four damaged starts, so none of them registered anew.
  EXPECT_EQ(ownersOnServer(), 1);
}

// A whole file with a token the server refuses: the copy's token is tried by a new start.
TEST_F(Loopback, ARefusedTokenGivesWayToTheCopysToken) {
  registerOwner();
  const std::string whole = fileText();
  // A well-formed file with the right owner number but a wrong token: only the server can tell, so
  // the damage check on the file does not step in.
  ASSERT_TRUE(OwnerToken::storeIn(data_.str(), OwnerKey{ownerNo_, "forged"}));
  StageRun later(data_.str(), "ja", realLocalNow());
  later.server(server_.baseUrl());
  ASSERT_EQ(later.run(kLaterStart), 0);
  // The intro appears twice: the refused start gives way to a new one, which goes on with the
  // copy's token.
  EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "IntroLayer", "GameLayer"}));
  EXPECT_EQ(later.settings()["ownerNo"], ownerNo_);
  EXPECT_EQ(fileText(), whole);
}

// Nothing left that the server takes: a clear message, then the dialog; the device
// becomes a new owner with its farm and points, and the old owner is left alone.
TEST_F(Loopback, WithNoKeyTheServerTakesTheOwnerRegistersAgainAndKeepsTheFarm) {
  struct Case {
    const char* name;
    bool forged;  // else deleted
  };
  for (const Case c : {Case{"every copy gone", false}, Case{"refused and no other copy", true}}) {
    // Each case needs a server without the owners of the case before, or the count of 2 at the end
    // would not hold.
    server_.restartFrom("");
    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    registerOwner();
    json settings = readSettings();
    settings["point_key"] = 2480;  // a lower balance the tamper check keeps
    // Written while no stage is running, so the next start reads this balance from disk.
    std::ofstream(data_.path() / "settings.json", std::ios::trunc) << settings.dump();
    // Both cases lose the copy; they differ in whether the token file is missing or refused.
    dropCopy();
    if (c.forged)
      ASSERT_TRUE(OwnerToken::storeIn(data_.str(), OwnerKey{ownerNo_, "forged"}));
    else
      std::filesystem::remove(tokenPath());

    StageRun again(data_.str(), "en", realLocalNow());
    again.server(server_.baseUrl());
    // The first dump catches the message and the second the name dialog, which opens once the
    // message is confirmed.
    ASSERT_EQ(again.run("wait 3\ndump lost.json\npress popup_button_ok.png\nwait 0.3\ndump dialog.json\n"
                        "type Hanako\npress popup_button_ok.png\nwait 2\nsettings settings.json\n"),
              0)
        << c.name;
    EXPECT_EQ(
        labelTexts(findTagged(again.dump("lost.json"), kErrPop)),
        (std::vector<std::string>{"Owner Data Error", "Please enter your name again.\nYour farm and points\nare kept"}))
        << c.name;
    EXPECT_EQ(labelTexts(findTagged(again.dump("dialog.json"), IntroLayer::kPromptTag)).front(),
              "Your new name is? Your farm stays yours")
        << c.name;
    EXPECT_EQ(again.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"})) << c.name;
    const json after = again.settings();
    // A higher number shows a new registration, while the name is the one typed and the points are
    // those set above.
    EXPECT_GT(after.value("ownerNo", 0), ownerNo_) << c.name;
    EXPECT_EQ(after["owner"], "Hanako") << c.name;
    EXPECT_EQ(after["point_key"], 2480) << c.name;
    // The old owner's row stays beside the new one.
    EXPECT_EQ(ownersOnServer(), 2) << c.name;

    // And the next start goes on as the new owner.
    StageRun later(data_.str(), "en", realLocalNow());
    later.server(server_.baseUrl());
    ASSERT_EQ(later.run(kLaterStart), 0);
    EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"})) << c.name;
    EXPECT_EQ(later.settings()["ownerNo"], after["ownerNo"]) << c.name;
  }
}

}  // namespace
