/*
 * Builds a demo scene of a background, labels, a name box, a walking pig and a count button, then
 * reacts to taps, the back key and a one-second timer. Children are added under tags, and the
 * later callbacks find them again by tag and leave them alone if one is absent. The tap count and
 * the name live in the settings store, from which both are read when the scene is built.
 */
#include "demo/DemoScene.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr const char* kTapsKey = "demo_taps";
constexpr const char* kNameKey = "demo_name";
}  // namespace

// Gives null when init() fails, which happens without the background or the name box; the pig, the
// button and the sparkle are simply left out if they cannot be created.
std::shared_ptr<DemoScene> DemoScene::create() {
  auto scene = std::make_shared<DemoScene>();
  return scene->init() ? scene : nullptr;
}

bool DemoScene::init() {
  japanese_ = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
  const eng::Size size = eng::Director::shared().getVisibleSize();

  auto background = eng::Sprite::create("bg_demo.png");
  if (!background) return false;
  background->setPosition(size.width / 2, size.height / 2);
  addChild(background, -1, kBackground);

  auto title = eng::Label::create(japanese_ ? "ようこそ牧場へ" : "Welcome to the farm", "Helvetica", 24);
  title->setColor(eng::colors::kBlack);
  title->setPosition(size.width / 2, size.height - 40);
  addChild(title, 1, kTitle);

  auto counter = eng::Label::create(counterText(), "Helvetica", 16);
  counter->setColor(eng::colors::kBlack);
  counter->setPosition(size.width / 2, 150);
  addChild(counter, 1, kCounter);

  auto clock = eng::Label::create("", "Helvetica", 12);
  clock->setColor(eng::colors::kBlack);
  clock->setPosition(size.width / 2, 20);
  addChild(clock, 1, kClock);
  // Fills the label at once instead of waiting for the timer. It has to follow addChild, since
  // showClock() finds the label by its tag.
  showClock();
  schedule([this](float) { showClock(); }, 1.0f, "clock");

  auto nameBox = eng::TextBox::create(eng::Size(200, 30), "button.png");
  if (!nameBox) return false;
  nameBox->setPlaceholder(japanese_ ? "なまえ" : "Your name");
  nameBox->setMaxLength(10);
  nameBox->setFontColor(eng::colors::kWhite);
  nameBox->setText(eng::SettingsStore::shared().getString(kNameKey));
  nameBox->setPosition(size.width / 2, size.height - 90);
  nameBox->setCallback([](eng::TextBox* box, eng::TextBoxEvent event) {
    // Other events store nothing, so the name is written when editing returns and not while it is
    // being typed.
    if (event != eng::TextBoxEvent::Returned) return;
    eng::SettingsStore::shared().setString(kNameKey, box->getText());
    eng::SettingsStore::shared().flush();
  });
  addChild(nameBox, 1, kNameBox);

  addPig();
  addButton();
  if (auto sparkle = eng::ParticleSystem::create("kira.plist")) {
    sparkle->setPosition(size.width / 2, size.height / 2 + 60);
    addChild(sparkle, 2, kSparkle);
  }
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

void DemoScene::addPig() {
  eng::SpriteFrameCache::shared().addSpriteFramesWithFile("demo.plist");
  auto pig = eng::Sprite::createWithSpriteFrameName("demo_pig_1.png");
  if (!pig) return;
  auto walk = eng::Animation::create(0.5f);
  walk->addSpriteFrameWithName("demo_pig_1.png");
  walk->addSpriteFrameWithName("demo_pig_2.png");
  // The animation is cached before createWithName() below looks it up by this name.
  eng::AnimationCache::shared().addAnimation(walk, "demo_pig_walk");
  pig->setPosition(100, 240);
  addChild(pig, 1, kPig);
  pig->runAction(eng::RepeatForever::create(eng::Animate::createWithName("demo_pig_walk")));
  auto there = eng::MoveBy::create(2.0f, {120, 0});
  auto back = eng::MoveBy::create(2.0f, {-120, 0});
  auto turnRight = eng::FlipX::create(true);
  auto turnLeft = eng::FlipX::create(false);
  // Each flip precedes its move, so the pig has turned before it walks. One round goes from x 100
  // to 220 and back in 4 seconds, and the equal offsets keep it from drifting.
  pig->runAction(eng::RepeatForever::create(eng::Sequence::create({turnRight, there, turnLeft, back})));
}

void DemoScene::addButton() {
  auto button =
      eng::MenuItemImage::create("button.png", "button_.png", [this](eng::MenuItemImage*) { pushCountBtn(); });
  if (!button) return;
  button->setTag(kButton);
  auto caption = eng::Label::create(japanese_ ? "かぞえる" : "Count", "Helvetica", 16);
  caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
  button->addChild(caption, 1);
  auto menu = eng::Menu::create({button});
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(eng::Director::shared().getVisibleSize().width / 2, 100);
  addChild(menu, 1, kMenu);
}

void DemoScene::pushCountBtn() {
  eng::Audio::shared().playEffect("click.mp3");
  eng::SettingsStore& store = eng::SettingsStore::shared();
  store.setInteger(kTapsKey, store.getInteger(kTapsKey) + 1);
  store.flush();
  // The text is built from the store, so the new count must be written first.
  if (auto counter = getChildByTag<eng::Label>(kCounter)) counter->setString(counterText());
}

bool DemoScene::onTouchBegan(const eng::Touch& touch) {
  auto pig = getChildByTag(kPig);
  if (!pig || !pig->containsWorldPoint(touch.getLocation())) return false;
  constexpr int kHopTag = 7;
  // A tap during a hop still returns true but starts no second one, so hops do not pile up. The
  // hop has no offset of its own and runs beside the walk.
  if (!pig->getActionByTag(kHopTag)) {
    auto hop = eng::JumpBy::create(0.4f, {0, 0}, 20, 1);
    hop->setTag(kHopTag);
    pig->runAction(hop);
  }
  return true;
}

void DemoScene::onKeyBackClicked() { eng::Director::shared().end(); }

void DemoScene::showClock() {
  const std::time_t now = eng::DeviceClock::nowWhole();
  std::tm local{};
  localtime_r(&now, &local);
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0, so month 0 prints as 01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  if (auto clock = getChildByTag<eng::Label>(kClock)) clock->setString(text);
}

std::string DemoScene::counterText() const {
  const int taps = eng::SettingsStore::shared().getInteger(kTapsKey);
  return (japanese_ ? "タップ: " : "Taps: ") + std::to_string(taps);
}
