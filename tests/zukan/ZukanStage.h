#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "ZukanData.h"
#include "ZukanDumps.h"
#include "engine/app/AppDelegate.h"
#include "stages/headless/HeadlessStage.h"

class ZukanLayer;

// The picture book on the headless stage in this process: a fresh data folder that the
// test fills first, the display set and sprite sheets the game has once it has started,
// then the scene opened and driven with script commands.
class ZukanStage {
 public:
  struct Options {
    std::string language = "en";  // "en" or "ja"
    bool tall = true;             // 320 x 568 ("hd") or 320 x 480 ("sd")
  };
  explicit ZukanStage(Options options);
  ZukanStage() : ZukanStage(Options{}) {}
  ~ZukanStage();
  ZukanStage(const ZukanStage&) = delete;
  ZukanStage& operator=(const ZukanStage&) = delete;

  ZukanData& data() { return *data_; }

  // Opens a new picture book (as the menu bar does) and runs one frame.
  void open();
  // Runs script commands; "" on success, else the failing line.
  std::string script(const std::string& commands);

  ZukanLayer* book() const;
  nlohmann::json dump() const;
  // Names of the sound effects played since the last call.
  std::vector<std::string> takeSounds();

 private:
  TempDir dir_;
  std::unique_ptr<ZukanData> data_;
  std::unique_ptr<eng::AppDelegate> app_;
  std::unique_ptr<HeadlessStage> stage_;
};
