// The ranked owners kept in memory at a million owners: an own place, and a refresh that
// brings in a batch of changed owners (what a second of shipments on other processes
// leaves), against building the whole copy anew.
#include <benchmark/benchmark.h>

#include "Crypto.h"
#include "RankedOwners.h"

#include <random>

namespace {

constexpr long long kOwners = 1'000'000;

RankedOwner owner(long long no, long long points, long long pigs) {
  RankedOwner o{no, points, pigs, "P" + std::to_string(no), {}};
  RankedOwners::decodeHash(crypto::sha256Hex("tok" + std::to_string(no)), o.tokenHash);
  return o;
}

std::vector<RankedOwner> seeded() {
  std::vector<RankedOwner> all;
  all.reserve(kOwners);
  for (long long no = 2; no < kOwners + 2; ++no) all.push_back(owner(no, 1000 + (no * 7919) % 30000, 1 + no % 20));
  return all;
}

const std::shared_ptr<const RankedOwners>& kept() {
  static const auto owners = RankedOwners::build(seeded());
  return owners;
}

void OwnPlace(benchmark::State& state) {
  const auto& owners = kept();
  std::mt19937_64 random(1);
  std::uniform_int_distribution<long long> pick(2, kOwners + 1);
  for (auto _ : state) benchmark::DoNotOptimize(owners->place(RankList::Points, pick(random)));
}
BENCHMARK(OwnPlace);

void RefreshWithChanges(benchmark::State& state) {
  const auto& owners = kept();
  std::mt19937_64 random(2);
  std::uniform_int_distribution<long long> pick(2, kOwners + 1);
  std::vector<RankedOwner> changed;
  for (long long i = 0; i < state.range(0); ++i) {
    const long long no = pick(random);
    changed.push_back(owner(no, 40000 + i, 30));
  }
  for (auto _ : state) benchmark::DoNotOptimize(owners->with(changed));
}
BENCHMARK(RefreshWithChanges)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BuildWhole(benchmark::State& state) {
  const auto all = seeded();
  for (auto _ : state) benchmark::DoNotOptimize(RankedOwners::build(all));
}
BENCHMARK(BuildWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
