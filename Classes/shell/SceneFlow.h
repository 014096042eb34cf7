#pragma once

#include <functional>
#include <memory>

namespace eng {
class Scene;
}

// The nine scenes of the game. Scenes name the next one by kind, so none of them needs
// another scene's header.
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

  // The game's own scenes (GameScenes.cpp), what make() builds unless told otherwise.
  static std::shared_ptr<eng::Scene> gameScene(SceneKind kind);
  // From now on make() asks `builder` (a test that opens one scene, or stand-ins for the
  // others); an empty builder gives the game's own scenes back.
  static void useBuilder(Builder builder);

  // The hunt scene for a hunting ground: 3 the washing hunt, 4 the practice hunt,
  // anything else the challenge hunt.
  static SceneKind huntForArea(int area);
  // Opens the hunt of the stored ground; the practice hunt first stores "isAboutView".
  static bool openStoredHunt();

  static const char* className(SceneKind kind);
};
