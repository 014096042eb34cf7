/*
 * Answers the time from one of two sources, chosen by a flag: the system clock plus an offset, or
 * a stored number that moves only when told to. The state is atomic, so threads can read it
 * without a lock.
 */
#include "engine/base/DeviceClock.h"

#include <atomic>
#include <chrono>

namespace eng {
namespace {

struct ClockState {
  std::atomic<bool> isVirtual{false};
  std::atomic<double> virtualNow{0.0};
  std::atomic<double> realOffset{0.0};
};

ClockState& state() {
  static ClockState instance;
  return instance;
}

double realNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double DeviceClock::now() {
  const ClockState& s = state();
  return s.isVirtual ? s.virtualNow.load() : realNow() + s.realOffset.load();
}

std::time_t DeviceClock::nowWhole() { return static_cast<std::time_t>(now()); }

void DeviceClock::useRealTime(double offsetSeconds) {
  // The value is stored before the flag, so a reader that sees the new mode also finds its value.
  state().realOffset = offsetSeconds;
  state().isVirtual = false;
}

void DeviceClock::useVirtualTime(double startEpochSeconds) {
  state().virtualNow = startEpochSeconds;
  state().isVirtual = true;
}

bool DeviceClock::isVirtual() { return state().isVirtual; }

void DeviceClock::advance(double seconds) {
  ClockState& s = state();
  if (!s.isVirtual) return;
  double current = s.virtualNow.load();
  // A failed exchange reloads current, so advances made at the same time on two threads both
  // count.
  while (!s.virtualNow.compare_exchange_weak(current, current + seconds)) {}
}

}  // namespace eng
