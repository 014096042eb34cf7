#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class PreparedData;

// What a flow moves, read from a data folder: the points, and the goods the points pay
// for (or that pay points), counted the flow's own way.
struct Ledger {
  long long points = 0;
  long long goods = 0;
  bool operator==(const Ledger&) const = default;
};

// One flow of the game that writes lasting state, as the crash-point test plays it.
struct CrashFlow {
  const char* name;
  bool server;  // against the reference server; else the quiet start's scripted answers
  // Fills the data folder of a registered player (master tables, pigs, items), and
  // names the settings written over the registered owner's; nullptr: a new device.
  std::function<nlohmann::json(PreparedData&)> prepare;
  std::string lead;   // from the start to where the flow begins (its writes are not tried)
  std::string steps;  // the flow
  std::string restart;  // after a kill: what a player does from the first scene
  std::function<Ledger()> ledger;  // read from the folder the store points at
  std::string language = "en";
};

// Every flow the test tries, in one table.
const std::vector<CrashFlow>& crashFlows();
