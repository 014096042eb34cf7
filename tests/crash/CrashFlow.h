#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class LoopbackServer;
class PreparedData;
struct sqlite3;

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
  std::string lead;                // from the start to where the flow begins (its writes are not tried)
  std::string steps;               // the flow
  std::string restart;             // after a kill: what a player does from the first scene
  std::function<Ledger()> ledger;  // read from the folder the store points at
  std::string language = "en";
  // Answers beside the quiet start's, per path (see StageRun::answers).
  nlohmann::json answers = nlohmann::json::object();

  // Against the reference server: the player registered once through this script before
  // the flow (its writes are not tried), then `seed` adds what the flow needs on the
  // server for that owner.
  std::string registration{};
  std::function<void(const LoopbackServer&, int ownerNo)> seed{};
  int restartDays = 0;  // the restart comes that many days after the flow
  // Where the server and the folder the store points at disagree, or "" (after the
  // restart, the server's database open).
  std::function<std::string(sqlite3* serverDb)> serverAgrees{};
  // One more run loses the server's first answer on this path, and then the restart.
  const char* lostAnswer = nullptr;
};

// Every flow the test tries, in one table.
const std::vector<CrashFlow>& crashFlows();
