#pragma once

#include <string>

namespace eng {

// Every write the game makes durable (a database commit, a settings flush, a small
// file replaced atomically) reports itself here once it is on disk. The headless
// stage reads the count at the end of a run, and a test can arm a crash: the process
// kills itself (SIGKILL: no destructors, no flush) right after the Nth such write, so
// a restart shows exactly what a kill at that moment leaves.
class DurableWrites {
 public:
  static DurableWrites& shared();

  // A write of this kind ("database", "settings", "file") just reached the disk.
  void note(const char* kind);
  int count() const { return count_; }
  // 0 disarms.
  void crashAfter(int writes) { crashAfter_ = writes; }

 private:
  int count_ = 0;
  int crashAfter_ = 0;
};

}  // namespace eng
