/*
 * Gives a scene its common start: fresh random numbers, the sound and tall flags, and a background
 * centred on the visible area.
 */
#include "shell/SceneBasics.h"

#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

SceneBasics SceneBasics::begin(const BoolKey& soundKey) {
  eng::Random48::reseedFromClock();
  SceneBasics basics;
  // Read once; later changes of the setting do not reach this copy.
  basics.soundOn = Settings::get(soundKey);
  basics.tall = isTallScreen();
  return basics;
}

// An exact match: even a greater height counts as not tall.
bool SceneBasics::isTallScreen() { return eng::Director::shared().getVisibleSize().height == kTallHeight; }

bool SceneBasics::addBackground(eng::Node& scene, const std::string& picture, int tag) {
  auto background = eng::Sprite::create(picture);
  if (!background) {
    eng::log("background %s is missing", picture.c_str());
    return false;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  background->setPosition(visible.width / 2, visible.height / 2);
  scene.addChild(background, kBackgroundZ, tag);
  return true;
}
