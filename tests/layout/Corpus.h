#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One screen to look at: a data folder prepared through the game store, the server's
// answers, and a script that walks the game binary there. Every state is played in
// both languages; its name gets "_en" or "_ja".
struct CorpusState {
  std::string name;
  std::string language;  // "en" or "ja"
  // Fills the data folder (master data and settings are written around it); null for a
  // first start on an empty folder.
  std::function<void(bool japanese)> prepare;
  nlohmann::json settings = nlohmann::json::object();  // over a registered owner's
  nlohmann::json answers = nlohmann::json::object();   // over a quiet start's
  std::string script;                                  // ends where the screen is to be looked at
  bool firstStart = false;
};

// Test names show the state's name.
inline void PrintTo(const CorpusState& state, std::ostream* out) { *out << state.name; }

// Every state, both languages.
const std::vector<CorpusState>& corpus();
const CorpusState* corpusState(const std::string& name);

// Fills `dataDir` for the state and writes what a stage needs beside it: "script.txt"
// (the state's script), "answers.json" and "options.txt" (one stage option a line).
void prepareState(const CorpusState& state, const std::string& dataDir, const std::string& runDir);

// The stage's clock, Tokyo time.
inline constexpr const char* kCorpusClock = "2026-05-10 12:00:00";
