#pragma once

#include <memory>
#include <string>

#include "engine/sprite/Sprite.h"

// A pig sprite of one picture number ("pig%03d_%d.png", frames 1 to 6) with its
// five named animations in the shared cache. Where it stands and what it does
// is up to the scene; the flags below are the scene's memory, never read here.
class Pigs : public eng::Sprite {
 public:
  // The picture every pig shows until its first animation starts.
  static constexpr const char* kFirstFrame = "pig001_4.png";

  // nullptr when the first frame or any frame of the picture is missing.
  // Reseeds the shared generator from the clock, as a new scene does.
  static std::shared_ptr<Pigs> create(int pictureNo);

  // Starts one of the five animations of `pictureNo` as an action with
  // `actionTag`, stopping the running action with that tag first for every code
  // but 7 and the unknown ones:
  // 1 sleep, 2 move, 3 stop, 4 move, 5 eat, 6 move, 7 run (no stop), 8 sleep,
  // 9 run, anything else move (no stop).
  void changePigImage(int change, int actionTag, int pictureNo);
  // One random step of a wandering pig, at once: turns it by the sign of dx and
  // moves it by dx % 4, dy % 4 points.
  void pigMove();

  // The picture number it was created with.
  int getPictureNo() const { return pictureNo_; }

  static std::string frameName(int pictureNo, int frame);
  // "pig_%03d_move", "pig_%03d_sleep", "pig_%03d_stop", "pig_%03d_eat", "pig_%03d_run".
  static std::string animationName(int pictureNo, const char* kind);
  // Registers (or re-registers) the five animations; false when a frame is missing.
  static bool registerAnimations(int pictureNo);

  // What the farm and the hunts remember about this pig; all false at creation.
  bool isTouched = false;  // held by the finger
  bool isSleep = false;
  bool isStop = false;  // standing still
  bool isAway = false;  // walking off to a new spot
  bool isBye = false;   // chosen for shipment, riding the truck
  bool isEat = false;
  bool isHate = false;   // showing its refusal of a food
  bool isCatch = false;  // caught or being chosen in a hunt

 private:
  bool hasAllFrames(int pictureNo) const;

  int pictureNo_ = 0;
};
