#pragma once

// The points balance as the farm reads and changes it: always checked against
// its seal first, always written together with a new seal.
class FarmPoints {
 public:
  // The sealed balance ("point_key" after the tamper check).
  static int read();
  // Adds `delta` (negative to pay) to the checked balance and stores it; the
  // balance after, or nothing changed and -1 when the store could not be written.
  static int add(int delta);
};
