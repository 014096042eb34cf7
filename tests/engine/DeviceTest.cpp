/*
 * Checks the parts of the engine that meet the device: launch options and local time, the placing
 * of the design area in a frame, and sound, message boxes and purchases. Command lines go through
 * parse(), which adds the program name. The Director, Audio, Application and EventLog are shared
 * objects, so tests that change the Director or set handlers put them back before they end. Sound
 * runs on a virtual clock, and what happened is then read from the event log in order.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "EngineFixture.h"
#include "stages/CommandLine.h"

using namespace eng;

namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string& error) {
  // CommandLine::parse() is given argv as main() gets it, with the program's name first. args is a
  // copy, so the caller's list is not changed.
  args.insert(args.begin(), "hogmire");
  return CommandLine::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptionsTest, ReadsEveryOptionInBothForms) {
  std::string error;
  const auto o = parse({"--headless", "--data", "/tmp/d", "--assets=/a", "--server", "http://127.0.0.1:8080", "--lang",
                        "ja", "--os-version", "4.1", "--clock", "2026-04-01 08:00:00", "--script", "s.txt", "--events",
                        "e.jsonl", "--window-scale", "2"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->assetsDir, "/a");
  // The address gets a closing slash that was not in the option.
  EXPECT_EQ(o->serverUrl, "http://127.0.0.1:8080/");
  EXPECT_EQ(o->language, "ja");
  EXPECT_EQ(o->osVersion, "4.1");
  EXPECT_EQ(o->scriptFile, "s.txt");
  EXPECT_EQ(o->eventsFile, "e.jsonl");
  // Options the parser does not know are no error: they are kept in order, name and value apart.
  EXPECT_EQ(o->extra, (std::vector<std::string>{"--window-scale", "2"}));  // left to the stage
}

TEST(LaunchOptionsTest, TheLanguageDefaultsFromLang) {
  std::string error;
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(parse({}, error)->language, "ja");
  ::setenv("LANG", "C.UTF-8", 1);
  EXPECT_EQ(parse({}, error)->language, "en");
}

struct BadCommandLine {
  // The message need only occur somewhere in the reported reason.
  std::vector<const char*> args;
  const char* message;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Dates are checked for existence as well as form: 30 February and hour 25 are refused like a
// missing time. "--script" stands last, so there is no value to take.
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLineTest,
                         ::testing::Values(BadCommandLine{{"--lang", "fr"}, "--lang must be ja or en"},
                                           BadCommandLine{{"--clock", "2026-02-30 08:00:00"}, "--clock must read"},
                                           BadCommandLine{{"--clock", "2026-04-01 25:00:00"}, "--clock must read"},
                                           BadCommandLine{{"--clock", "2026-04-01"}, "--clock must read"},
                                           BadCommandLine{{"--script"}, "--script needs a value"}));

// The C library takes up a changed TZ at tzset(). The same text is read in two zones, and the
// results differ by 32400 s, the nine hours Tokyo is ahead of UTC.
TEST(LaunchOptionsTest, TheClockIsLocalTime) {
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  EXPECT_EQ(parseLocalDateTime("2026-04-01 09:00:00"), 1775001600.0);  // 00:00 UTC
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(parseLocalDateTime("2026-04-01 09:00:00"), 1775034000.0);
  ::unsetenv("TZ");
  ::tzset();
}

struct ViewCase {
  Size frame;
  Size design;
  float scale;
  Rect viewport;
};

class ShowAllTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ShowAllTest, KeepsTheWholeDesignVisibleWithBars) {
  Director& director = Director::shared();
  // The Director is shared, so it is reset before and after to keep the frame and design sizes
  // from reaching another test.
  director.reset();
  director.setFrameSize(GetParam().frame.width, GetParam().frame.height);
  director.setDesignResolutionSize(GetParam().design.width, GetParam().design.height);
  EXPECT_FLOAT_EQ(director.getViewportScale(), GetParam().scale);
  EXPECT_EQ(director.getViewportRect(), GetParam().viewport);
  EXPECT_EQ(director.getVisibleSize(), GetParam().design);
  // The window's top-left pixel of the design area is the design's top-left corner.
  const Rect v = GetParam().viewport;
  // The viewport's y counts from the bottom of the frame and window positions count from the top,
  // hence the subtraction. For the frame of 320 by 800 it gives 800 - (160 + 480) = 160.
  const Vec2 topLeft = director.convertFrameToDesign({v.minX(), GetParam().frame.height - v.maxY()});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, GetParam().design.height, 1e-3);
  director.reset();
}

// The smaller ratio wins: 800 by 600 gives 2.5 and 1.25, so the area is 400 wide with 200 on each
// side.
INSTANTIATE_TEST_SUITE_P(Frames, ShowAllTest,
                         ::testing::Values(ViewCase{{640, 1136}, {320, 568}, 2, {0, 0, 640, 1136}},
                                           ViewCase{{800, 600}, {320, 480}, 1.25f, {200, 0, 400, 600}},
                                           ViewCase{{320, 800}, {320, 480}, 1, {0, 160, 320, 480}}));

class AudioTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FileUtils::shared().setAssetRoot(dir.path().string());
    writeWav(dir.file("click2.wav"), 8000, 4000);  // half a second
    // Virtual time lets a test run past the end of a piece with advance() and without waiting.
    DeviceClock::useVirtualTime(1000);
  }
  void TearDown() override {
    DeviceClock::useRealTime();
    EngineFixture::TearDown();
  }
  // Writes a silent mono file of 16-bit PCM samples whose length is samples / rate, here 4000 /
  // 8000 = 0.5 s.
  static void writeWav(const std::string& path, uint32_t rate, uint32_t samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size covers everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then two bytes per sample. For 4000 samples it is 8036.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel with two bytes per sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out << std::string(samples * 2, '\0');
  }
  TempDir dir;
};

TEST_F(AudioTest, MP3NamesFindTheirWavAndEveryStartIsLogged) {
  EXPECT_EQ(Audio::resolve("click2.mp3"), dir.file("click2.wav"));
  // A name with no file behind it gives an empty path.
  EXPECT_EQ(Audio::resolve("none.mp3"), "");
  Audio& audio = Audio::shared();
  audio.playEffect("click2.mp3");
  audio.playBackgroundMusic("click2.mp3", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  DeviceClock::advance(0.6);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // played once, and it is half a second long
  audio.playBackgroundMusic("click2.mp3", true);
  // The looped piece still plays after 60 s, 120 times its length, until it is stopped.
  DeviceClock::advance(60);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  std::vector<std::string> types;
  for (const auto& e : EventLog::shared().takeRecent()) types.push_back(e["type"]);
  // The piece that ran out by itself left no event; only the explicit stop is logged.
  EXPECT_EQ(types, (std::vector<std::string>{"sound", "music", "music", "music_stop"}));
}

TEST_F(AudioTest, MessageBoxAndPurchasesReachThePlatformAndTheLog) {
  std::string seen;
  Application::shared().setMessageBoxHandler([&](const std::string& t, const std::string& x) { seen = t + "|" + x; });
  Application::shared().messageBox("notice_url", "http://example.test/");
  EXPECT_EQ(seen, "notice_url|http://example.test/");
  bool success = false;
  Application::shared().setPurchaseHandler(
      [&](bool ok, const std::string& id, const std::string&) { success = ok && id == "2000pt"; });
  // Calls the handler before returning, so the flag can be checked straight away. It becomes true
  // only if both the success flag and the id arrive intact.
  Application::shared().deliverPurchaseResult(true, "2000pt");
  EXPECT_TRUE(success);
  // Both handlers refer to locals of this test, so they must be removed before it returns.
  Application::shared().setMessageBoxHandler(nullptr);
  Application::shared().setPurchaseHandler(nullptr);
  const auto events = EventLog::shared().takeRecent();
  // Asserted because the entries are indexed below. Setting a handler does not replace the
  // logging: both calls are recorded, in the order they were made.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "messagebox");
  EXPECT_EQ(events[0]["title"], "notice_url");
  EXPECT_EQ(events[1]["type"], "purchase_result");
  EXPECT_EQ(events[1]["id"], "2000pt");
}

}  // namespace
