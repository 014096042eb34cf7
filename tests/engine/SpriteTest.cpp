/*
 * Checks how sprites, sheets, PNG sizes and particles load from a temporary asset folder. The
 * fixture writes a sheet and some PNG files under hd, then points the shared file lookup there
 * with a content scale of 2, so 64 pixels come out as 32 design points. The caches and search
 * paths are shared by the whole process, so the fixture clears them around the tests. The
 * malformed sheets run as parameters over the same fixture and must leave the frame cache empty.
 */
#include "EngineFixture.h"
#include "engine/sprite/TextureCache.h"

using namespace eng;

namespace {

class SpriteTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Frames or textures left by an earlier test could answer for the same names, so both caches
    // are emptied before the files are written.
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAll();
    writeSheet(dir.file("hd"), "pigs.plist", "pigs.png", {"pig001_4.png", "truck.png"}, 64);
    writePngHeader(dir.file("hd/bg_option.png"), 640, 1136);
    // Shares its name with a sheet frame on purpose: a size of 5 points means the file was found,
    // 32 means the frame.
    writePngHeader(dir.file("hd/truck.png"), 10, 10);
    FileUtils::shared().setAssetRoot(dir.path().string());
    FileUtils::shared().setSearchPaths({"hd"});
    Director::shared().setContentScaleFactor(2);
  }
  void TearDown() override {
    SpriteFrameCache::shared().removeSpriteFrames();
    // Keeps later tests from searching in hd.
    FileUtils::shared().setSearchPaths({});
    EngineFixture::TearDown();
  }
  TempDir dir;
};

TEST_F(SpriteTest, FramesAndPicturesAreSizedInDesignPoints) {
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pigs.plist"));
  auto pig = Sprite::createWithSpriteFrameName("pig001_4.png");
  ASSERT_NE(pig, nullptr);
  EXPECT_EQ(pig->getContentSize(), Size(32, 32));
  EXPECT_EQ(pig->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(pig->getSpriteFrame()->getPixelRect(), Rect(0, 0, 64, 64));
  auto bg = Sprite::create("bg_option.png");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getContentSize(), Size(320, 568));
  EXPECT_TRUE(pig->setSpriteFrame("truck.png"));
  EXPECT_EQ(pig->getSpriteFrameName(), "truck.png");
  EXPECT_EQ(pig->getSpriteFrame()->getPixelRect(), Rect(64, 0, 64, 64));  // the frame, not the file
}

TEST_F(SpriteTest, MissingNamesGiveNothing) {
  EXPECT_EQ(Sprite::createWithSpriteFrameName("pig001_4.png"), nullptr);  // sheet not loaded yet
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pigs.plist"));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("pig999_1.png"), nullptr);
  EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
  EXPECT_EQ(MenuItemImage::create("nothing.png", "", nullptr), nullptr);
  auto pig = Sprite::createWithSpriteFrameName("pig001_4.png");
  // A failed change must keep the frame already shown, not clear it.
  EXPECT_FALSE(pig->setSpriteFrame("pig999_1.png"));
  EXPECT_EQ(pig->getSpriteFrameName(), "pig001_4.png");
  // A standalone file wins over a frame of the same name; a frame stands in for a missing file.
  EXPECT_EQ(Sprite::create("truck.png")->getContentSize(), Size(5, 5));
  EXPECT_EQ(Sprite::create("pig001_4.png")->getContentSize(), Size(32, 32));
}

struct BadSheet {
  const char* name;
  const char* plist;
};

// Inheriting the sprite fixture puts pigs.png on disk, so a sheet that names it is refused for its
// own fault and not for a missing picture.
class BadSheetTest : public SpriteTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(BadSheetTest, IsRefusedWholeAndAddsNothing) {
  writeText(dir.file("hd/bad.plist"), GetParam().plist);
  EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("bad.plist"));
  EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 0u);
}

const char* const kGoodFrame = "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";

// The name field becomes the test name, so it must be unique here and hold only letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BadSheetTest,
    ::testing::Values(
        BadSheet{"NotXml", "frames: pig.png"},
        BadSheet{"NoFrames",
                 "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>pigs.png</string></dict></"
                 "dict></plist>"},
        BadSheet{"MissingTexture",
                 "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</"
                 "string></dict></dict><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></"
                 "dict></dict></plist>"},
        BadSheet{
            "FrameOutsideTexture",
            "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</"
            "string></dict><key>big.png</key><dict><key>frame</key><string>{{100,0},{64,64}}</string></dict></"
            "dict><key>metadata</key><dict><key>textureFileName</key><string>pigs.png</string></dict></dict></plist>"},
        BadSheet{"GarbledRectangle",
                 "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>frame</key><string>{{0,zero},{8,8}}</"
                 "string></dict></dict><key>metadata</key><dict><key>textureFileName</key><string>pigs.png</string></"
                 "dict></dict></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The extension does not decide: a .png that begins with GIF89a has no size, and no sprite can be
// made from it.
TEST_F(SpriteTest, PngSizeComesFromTheHeaderAndOtherFilesAreRefused) {
  EXPECT_EQ(readPngSize(dir.file("hd/bg_option.png"))->height, 1136);
  writeText(dir.file("hd/fake.png"), "GIF89a............................");
  EXPECT_FALSE(readPngSize(dir.file("hd/fake.png")));
  EXPECT_EQ(Sprite::create("fake.png"), nullptr);
}

TEST_F(SpriteTest, ParticlesRunOnTheirOwnRandomNumbers) {
  writePngHeader(dir.file("hd/spark.png"), 8, 8);
  writeText(dir.file("hd/kira.plist"),
            "<plist><dict><key>textureFileName</key><string>spark.png</string>"
            "<key>maxParticles</key><integer>30</integer><key>duration</key><real>-1</real>"
            "<key>emissionRate</key><real>20</real><key>particleLifespan</key><real>1</real>"
            "<key>angleVariance</key><real>180</real><key>speed</key><string>40</string></dict></plist>");
  auto sparkle = ParticleSystem::create("kira.plist");
  ASSERT_NE(sparkle, nullptr);
  sparkle->setPosition(100, 100);
  add(sparkle);
  // Two generators with one seed step alike, so an equal next draw after the run shows that the
  // particles took nothing from the shared one.
  Random48::shared().seed(42);
  Random48 expected;
  expected.seed(42);
  seconds(0.5);
  // 20 particles a second for half a second make 10, with one to spare for how emission falls on
  // the frames. None has died yet, as each lives 1 second.
  EXPECT_NEAR(static_cast<double>(sparkle->getParticles().size()), 10, 1);
  EXPECT_EQ(Random48::shared().next(), expected.next());  // the game's draws are untouched
  sparkle->stopSystem();
  // Slightly longer than the 1 second lifespan, so the last particle emitted before the stop is
  // gone too.
  seconds(1.1);
  EXPECT_TRUE(sparkle->getParticles().empty());
  sparkle->setAutoRemoveOnFinish(true);
  frames(1);
  EXPECT_EQ(sparkle->getParent(), nullptr);
  EXPECT_EQ(ParticleSystem::create("none.plist"), nullptr);
}

}  // namespace
