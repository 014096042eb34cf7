/*
 * Lets a test run script text on a stage, put a scene on the director and read the running scene
 * as JSON.
 */
#include "StageScript.h"

#include <optional>

#include "DumpArchive.h"

#include "engine/scene/Director.h"
#include "engine/stage/SceneDump.h"
#include "engine/stage/Script.h"
#include "engine/stage/ScriptRunner.h"

std::string runScript(HeadlessStage& stage, const std::string& commands) {
  std::optional<eng::ScriptError> error;
  const auto parsed = eng::parseScript(commands, error);
  // The whole text is parsed first, so a script with a parse error runs none of its commands.
  if (error) return error->describe();
  eng::ScriptRunner runner(stage);
  if (const auto failed = runner.run(parsed)) return failed->describe();
  return "";
}

void showScene(std::shared_ptr<eng::Scene> scene) {
  eng::Director& director = eng::Director::shared();
  if (director.getRunningScene())
    director.replaceScene(std::move(scene));
  else
    director.runWithScene(std::move(scene));
}

nlohmann::json dumpScene() {
  auto dump = nlohmann::json::parse(eng::dumpRunningScene().dump());
  // Each dump is also handed to the archive before the test gets it.
  dumparchive::keep(dump, "scene");
  return dump;
}
