#pragma once

namespace desktop {

// Decides when the window counts as the application being in the background: at once when
// minimised, and after a grace time when it has lost the keyboard focus (a quick switch to
// another window does not stop the game). Times are real seconds.
class BackgroundWatch {
 public:
  enum class Change { None, EnterBackground, EnterForeground };

  explicit BackgroundWatch(double focusGraceSeconds = 2.0) : grace_(focusGraceSeconds) {}

  void minimised() { minimised_ = true; }
  void restored() { minimised_ = false; }
  void focusLost(double now);
  void focusGained() { focused_ = true; }

  // What the stage must tell the application now, if anything.
  Change poll(double now);
  bool inBackground() const { return background_; }

 private:
  double grace_;
  bool minimised_ = false;
  bool focused_ = true;
  double focusLostAt_ = 0;
  bool background_ = false;
};

}  // namespace desktop
