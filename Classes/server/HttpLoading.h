#pragma once

#include <memory>
#include <vector>

namespace eng {
class Menu;
class Node;
class Scene;
}  // namespace eng

// The loading animation shown while a request is open (start-up, shipment, options,
// practice hunt): "popupB.png" at the centre, the word "loading" in eight hopping
// letters above it and a walking pig of a random breed below.
class HttpLoading {
 public:
  static constexpr int kTag = 9100;
  static constexpr int kZOrder = 1500;
  static constexpr int kPigActionTag = 9101;
  static constexpr int kLetters = 8;
  static constexpr float kLettersAbove = 25;
  static constexpr float kPigBelow = 15;
  static constexpr float kLetterStep = 0.6f;  // each letter starts its hop this much after the one before
  static constexpr float kHopTime = 0.3f;
  static constexpr float kHopHeight = 15;
  static constexpr float kCycle = 5.4f;

  static constexpr const char* kKind = "loading";

  // myHttpReqStart: the indicator as the scene's modal kKind, replacing one already shown.
  // Japanese shows its own letters. Until it ends the scene's touches rest, and the menus
  // in `rests`; the back key still reaches the scene. Unless the scene's rules say
  // otherwise, it opens over any other modal.
  static void start(eng::Scene& scene, bool japanese, std::vector<std::shared_ptr<eng::Menu>> rests = {});
  // The indicator itself (to be shown at kZOrder, tagged kTag).
  static std::shared_ptr<eng::Node> create(bool japanese);
  // myHttpReqEnd.
  static void end(eng::Scene& scene);
  // myHttpReqMove: slides 40 points right in 0.2 s, then off to the left in 0.5 s.
  static void move(eng::Node& scene);
  static bool isShown(const eng::Node& scene);

  // The picture of letter n (1 to 8) in the language's word.
  static int letterPicture(int n, bool japanese);
};
