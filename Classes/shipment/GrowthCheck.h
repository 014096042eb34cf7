#pragma once

// Whether a pig is grown enough to ship, by the server's clock.
class GrowthCheck {
 public:
  static constexpr int kOldPig = 900;
  static constexpr int kSickPig = 901;
  static constexpr double kShare = 0.7;  // of the life span

  // The old and the sick pig may always leave.
  static bool exempt(int bType) { return bType == kOldPig || bType == kSickPig; }
  // The age must be strictly more than 70 % of the life span (hours).
  static bool grown(double ageSeconds, int lifeSpanHours, int bType);
  static double threshold(int lifeSpanHours) { return lifeSpanHours * 3600 * kShare; }
};
