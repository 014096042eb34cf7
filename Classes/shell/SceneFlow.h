#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"

namespace eng {
class Scene;
}

// The nine scenes of the game. Scenes name the next one by kind, so none of them needs
// another scene's header. The application owns the flow (eng::Application's scene maker):
// the game sets its own scenes at launch, a test its own builder.
enum class SceneKind { Intro, Farm, Shipment, Center, Zukan, Option, Hunt, Hunt2, Hunt3 };

class SceneFlow {
 public:
  // Builds a new scene of a kind; nullptr when it cannot.
  using Builder = std::function<std::shared_ptr<eng::Scene>(SceneKind)>;

  // A new scene of that kind, or nullptr when it could not be built (a missing picture).
  static std::shared_ptr<eng::Scene> make(SceneKind kind);
  // Replaces the running scene by a new one of that kind (between frames). When the new
  // scene cannot be built the running one stays and false is returned.
  static bool replaceWith(SceneKind kind);

  // The game's own scenes (GameScenes.cpp).
  static std::shared_ptr<eng::Scene> gameScene(SceneKind kind);
  // The application's scene maker that builds by kind with `builder` (the game's own
  // scenes by default).
  static eng::Application::SceneMaker maker(Builder builder = gameScene);

  // The hunt scene for a hunting ground: 3 the washing hunt, 4 the practice hunt,
  // anything else the challenge hunt.
  static SceneKind huntForArea(int area);
  // Opens the hunt of the stored ground; the practice hunt first stores "isAboutView".
  static bool openStoredHunt();

  static const char* className(SceneKind kind);
  static std::optional<SceneKind> kindOf(const std::string& className);
};
