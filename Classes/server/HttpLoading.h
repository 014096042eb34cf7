#pragma once

#include <memory>

namespace eng {
class Node;
}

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

  // myHttpReqStart. Japanese shows its own letters. Replaces one already shown.
  static void start(eng::Node& scene, bool japanese);
  // The indicator itself, for a scene that shows it through its modal layer (at kZOrder,
  // tagged kTag).
  static std::shared_ptr<eng::Node> create(bool japanese);
  // myHttpReqEnd.
  static void end(eng::Node& scene);
  // myHttpReqMove: slides 40 points right in 0.2 s, then off to the left in 0.5 s.
  static void move(eng::Node& scene);
  static bool isShown(const eng::Node& scene);

  // The picture of letter n (1 to 8) in the language's word.
  static int letterPicture(int n, bool japanese);
};
