#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DumpQueries.h"
#include "TempDir.h"

// The shipment scene on the headless stage in this process: a prepared data directory
// (master data, settings, pigs), answers from a scripted table or a real server, and a
// stage script run against the scene as the farm would open it.
class ShipmentStage {
 public:
  static constexpr const char* kClock = "2026-05-10 12:00:00";  // Tokyo time

  // `dataDir` empty: a fresh directory with the master data imported.
  explicit ShipmentStage(const std::string& language = "ja", const std::string& clock = kClock,
                         const std::string& dataDir = "");
  ~ShipmentStage();

  // Scripted answers per path, as the stage's --answers file takes them.
  void answers(const nlohmann::json& table);
  // A real game server instead.
  void server(const std::string& baseUrl);
  void settings(const nlohmann::json& values);
  // Registers a new owner with the server as the first start does (number, token,
  // starting points); false when the server did not take it.
  bool registerOwner(const std::string& name);
  // One request outside any scene, answered before it returns; the answer's text, or
  // nothing when it failed.
  std::optional<std::string> post(const struct Endpoint& endpoint, const class FormBody& body);
  // The local date-time `seconds` from the device's now.
  static std::string localIn(double seconds);

  // A living pig as the farm stores it; hands it over like the status popup does.
  int handOver(const std::string& arrival, int bType, int storedWeight, const std::string& food);

  // Opens the shipment scene and runs the script; "" or the failing line.
  std::string run(const std::string& script);

  // Replaces the running scene as a restart after a long absence would, and runs a frame.
  void leave();

  nlohmann::json output(const std::string& name) const;
  // Lines of the event log (sound, messages, scene changes, http).
  std::vector<nlohmann::json> events() const;
  std::vector<nlohmann::json> events(const std::string& type) const;
  std::string dataDir() const { return data_; }
  std::string logText() const;
  // The UTC text `seconds` after a local date-time text (in Tokyo time).
  static std::string utcAfter(const std::string& localText, double seconds);
  // Bodies of the requests sent, in order, as the event log has them.
  std::vector<std::string> requestPaths() const;

 private:
  TempDir work_;
  std::string data_;
};
