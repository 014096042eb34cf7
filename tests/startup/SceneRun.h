#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/app/AppDelegate.h"
#include "engine/network/HttpTransport.h"

namespace eng {
class Node;
}

// The game launched in this process, frames driven by the test itself so that an
// answer can be held back while frames go on (the headless stage always waits).
class SceneRun {
 public:
  // Settings are written before the launch; the clock starts at 12:00 Tokyo time.
  SceneRun(const std::string& language, const nlohmann::json& settings, std::shared_ptr<eng::TableTransport> answers);
  ~SceneRun();

  // One 1/60 s frame; waits up to `wait` for answers in flight first.
  void frame(std::chrono::milliseconds wait = std::chrono::milliseconds(20));
  void runFor(double seconds, std::chrono::milliseconds wait = std::chrono::milliseconds(20));
  // Runs frames until the condition holds; false after `seconds` of frames without it.
  bool runUntil(const std::function<bool()>& condition, double seconds = 10);

  std::string sceneName() const;
  eng::Node* scene() const;
  // The UTC date-time text `seconds` from the device's now.
  static std::string utcIn(double seconds);

 private:
  TempDir data_;
  std::unique_ptr<eng::AppDelegate> app_;
};

// Lets a scripted answer wait until the test opens the gate.
class AnswerGate {
 public:
  void open();
  void waitOpen();

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};
