#pragma once

#include <string>
#include <vector>

#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// The requests a registered owner's start makes, in chain order.
// Named after the scene operations that send them; each answer goes to the name + "CB".
enum class StartupRequest {
  timeCheck,
  owner_name,
  read_paper,
  read_notice,
  read_owabi,
  adChange,
  getEventResult,
  getEventResult2
};

// What the start-up scene does next after one step of the chain.
struct StartupStep {
  std::vector<StartupRequest> send;  // send these now (the two result requests go together)
  int popup = 0;                     // show this start-up error popup; the chain stops
  bool handOver = false;             // the chain is done: slide the loading away and open the farm
  bool ownerRefused = false;         // the server refused the owner's token; the chain stops

  bool operator==(const StartupStep&) const = default;
};

// The start-up chain without any window: it builds each request, reads each answer,
// stores what the answer brings in the settings store (flushed) and says what comes
// next. The scene only sends, shows and waits.
//
//   server clock -> (an owner name not yet sent) -> (daily, from 7:00) newspaper -> notices -> gift (unless one
//   waits) -> event state (may fire both result requests) -> farm
//
// Notices and gift are asked again at the next start until they have been answered
// after the day's paper, so a lost answer costs nothing.
class StartupChain {
 public:
  // The clocks may differ by less than this, either way.
  static constexpr double kClockTolerance = 1800.0;
  // The newspaper of a day is fetched from this local hour on.
  static constexpr int kPaperHour = 7;

  static const Endpoint& endpoint(StartupRequest request);
  // The request's body from the stored owner number and event course.
  static FormBody body(StartupRequest request);

  // The first step: consults the tamper check and asks for the server clock.
  static StartupStep begin();
  // Reads one answer; stores and decides.
  static StartupStep receive(StartupRequest request, const ServerAnswer& answer);

  // True when the newspaper should be fetched at local time `now`, given the stored
  // `readPaper_time`.
  static bool paperDue(const std::string& now, const std::string& readPaperTime);

 private:
  static StartupStep timeCheckCB(const ServerAnswer& answer);
  static StartupStep ownerNameCB(const ServerAnswer& answer);
  static StartupStep ownerLogin();
  static StartupStep read_paperCB(const ServerAnswer& answer);
  static StartupStep read_noticeCB(const ServerAnswer& answer);
  static StartupStep read_owabiCB(const ServerAnswer& answer);
  static StartupStep adChangeCB(const ServerAnswer& answer);
  static StartupStep getEventResultCB(const ServerAnswer& answer);
  static StartupStep getEventResult2CB(const ServerAnswer& answer);
};
