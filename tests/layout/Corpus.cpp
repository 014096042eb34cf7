/*
 * Builds the table of screens the layout checks look at, and turns one entry of it into the files
 * a stage run reads. buildStates() writes each screen once without a language, then copies the
 * list for English and Japanese and adds the server answers that depend on the language. corpus()
 * keeps the result for the life of the process, and corpusState() hands out pointers into it. An
 * entry's prepare callback runs late, inside prepareState(), once the time zone and virtual clock
 * are set and the master data is imported; the settings are written after it, and the points are
 * stored last.
 */
#include "Corpus.h"

#include <fstream>

#include "ClockTexts.h"
#include "PreparedData.h"
#include "RegisteredStart.h"
#include "SettingsValues.h"
#include "engine/base/DeviceClock.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

// --- Data ----------------------------------------------------------------------

// A local date-time `seconds` before the stage's clock.
std::string before(double seconds) {
  // Counted back from the fixed clock text, not from the machine's time, so ages come out alike on
  // any day: before(3600) stands for 11:00:00 on the clock's day.
  return Util::formatDate(static_cast<std::time_t>(Util::parseLocalDate(kCorpusClock) - seconds), false);
}

void pig(int breed, int look, double ageSeconds, int weight = 10) {
  // Shifts each arrival by 0 to 49 further seconds, so pigs made one after another with the same
  // age still get different texts. The counter runs on for the whole process, so the shift depends
  // on how many pigs were made earlier.
  static int second = 0;
  // Arrival texts tell pigs apart.
  Util::regData(before(ageSeconds + (second++ % 50)), breed, look, 0, weight, 1);
}

void busyFarm() {
  for (int i = 0; i < 5; ++i) pig(1 + i % 5, 700 + 4 * (i % 5), 60.0 * (i + 1));
  for (int i = 0; i < 3; ++i) Util::regFoodPosiData(i + 1, 80 + 80 * i, 180);
  for (int i = 0; i < 6; ++i) Util::regUnchidData(1, 40 + 45 * i, 140 + (i % 3) * 30);
}

// Prices and weights rise by one per pig, so the rows differ: shipped(12, 500) gives breeds 1 to
// 12 at 500 to 511. Breeds start over after 78.
void shipped(int count, int price) {
  for (int i = 0; i < count; ++i) {
    // The pig is found again through this text alone, so it has to be unique in the folder; the 60
    // s step gives each pig its own minute, three days back and beyond.
    const std::string arrival = before(86400.0 * 3 + 60 * i);
    Util::regData(arrival, 1 + i % 78, 700, 0, 30 + i, 1);
    Util::shipmentPig(Util::getPigNo(arrival), price + i);
  }
}

// --- Server answers ----------------------------------------------------------

// Twenty letters in English, ten characters in Japanese: the longest names the game takes.
std::string longName(bool japanese, int i) {
  static const char* const ja[] = {"ぶたやまぶたごろう太郎", "ながいなまえのぶたかい", "ホグマイアぼくじょう長"};
  static const char* const en[] = {"MaximilianHogsworthe", "WWWWWWWWWWWWWWWWWWWW", "Bartholomew Trotters"};
  // The index wraps at three: rows 3 and 4 of a five-row list repeat the names of rows 0 and 1.
  return japanese ? ja[i % 3] : en[i % 3];
}

// An owner ranking far down the list: ranks past 100, points past a million.
std::string ownerRanking(bool japanese, int count) {
  std::string out = std::to_string(count);
  // Four fields a row after the leading count. Row 0 becomes 1000,1234567,name,105; row 2 breaks
  // the pattern as 42,1232345,Taro,107, one short name among the long ones.
  for (int i = 0; i < count; ++i)
    out += "," + std::to_string(i == 2 ? 42 : 1000 + i) + "," + std::to_string(1234567 - 1111 * i) + "," +
           (i == 2 ? "Taro" : longName(japanese, i)) + "," + std::to_string(105 + i);
  return out;
}

std::string breedRanking(bool japanese) {
  // Three fields a row, the falling number first and no rank at the end: 1250,1000,name down to
  // 1222,1004,name. The owner and hunt lists order their fields differently, so the bodies are not
  // interchangeable.
  std::string out = "5";
  for (int i = 0; i < 5; ++i)
    out += "," + std::to_string(1250 - 7 * i) + "," + std::to_string(1000 + i) + "," + longName(japanese, i);
  return out;
}

std::string huntRanking(bool japanese) {
  std::string out = "5";
  for (int i = 0; i < 5; ++i)
    out += "," + std::to_string(1000 + i) + "," + std::to_string(25 - i) + "," + longName(japanese, i) + "," +
           std::to_string(1 + i);
  return out;
}

json answer(const std::string& body) { return {{"status", 200}, {"body", body}}; }

// --- Scripts ------------------------------------------------------------------

const std::string kFarm = "wait 4\n";
// Each path extends a shorter one, so a changed wait in kFarm shifts every script built on it. The
// constants initialise from top to bottom: a path has to stand below the ones it is made from.
const std::string kCenter = kFarm + "press menu_1_1.png\nwait 0.6\n";
const std::string kOptions = kFarm + "press menu_4_1.png\nwait 0.6\n";
const std::string kZukan = kFarm + "press menu_3_1.png\nwait 0.6\n";
const std::string kMap = kCenter + "press titlebar01_1.png\nwait 0.7\npress menubar04_1.png\nwait 0.3\n";
const std::string kRankMenu = kOptions + "press titlebar08_1.png\nwait 0.6\n";

// The tutorial done and the side steps seen: the plain scenes.
const json kPastTutorial = {{"tutorial_step", 99},
                            {"unchi_tutorial", true},
                            {"shipment_tutorial", true},
                            {"zukan_tutorial", true},
                            {"wakuchin_tutorial", true}};

// Works on a copy, where a key in `extra` replaces the same key of kPastTutorial: passing
// shipment_tutorial as false reopens that one step and leaves the others done.
json past(json extra) {
  json out = kPastTutorial;
  out.update(extra);
  return out;
}

std::vector<CorpusState> buildStates() {
  std::vector<CorpusState> s;
  const auto add = [&s](CorpusState state) { s.push_back(std::move(state)); };
  // Does nothing, yet is not null: such a state still gets master data and settings.
  // prepareState() tells a first start by the firstStart flag, not by this callback.
  const auto none = [](bool) {};

  // Start-up.
  add({"startup", "", nullptr, {}, {}, "wait 0.8\n", true});
  // NAME is a placeholder; the language loop below puts in a name longer than those of longName().
  add({"startup_too_long", "", nullptr, {}, {}, "wait 0.8\ntype NAME\npress popup_button_ok.png\nwait 0.5\n", true});
  add({"startup_offline",
       "",
       nullptr,
       {},
       {{"pig/owners.php", {{"status", -1}}}},
       "wait 0.8\ntype Taro\npress popup_button_ok.png\nwait 2\n",
       true});
  // The server refuses the owner's key: the message, then the dialog for a new owner.
  const json refused = {{"pig/ntimer.php", {{"status", 403}}}};
  add({"startup_owner_lost", "", none, kPastTutorial, refused, "wait 2\n"});
  add({"startup_owner_again", "", none, kPastTutorial, refused, "wait 2\npress popup_button_ok.png\nwait 0.5\n"});

  // Farm.
  add({"farm", "", [](bool) { busyFarm(); }, kPastTutorial, {}, kFarm + "wait 1\n"});
  add({"farm_status",
       "",
       [](bool) { pig(3, 3, 7 * 3600 + 17 * 60 + 38, 80); },
       kPastTutorial,
       {},
       kFarm + "tap-picture pig\nwait 0.6\n"});
  add({"farm_status_young",
       "",
       [](bool) { pig(5, 716, 600); },
       kPastTutorial,
       {},
       kFarm + "tap-picture pig\nwait 0.6\n"});
  const auto adult = [](bool) { pig(3, 3, 7 * 3600 + 17 * 60 + 38, 80); };
  const std::string toTruck = kFarm + "drag-picture pig 250 430 0.6\nwait 0.3\n";
  add({"farm_ship", "", adult, kPastTutorial, {}, toTruck});
  // The first grown pig, with the pointer over it, taken to the truck while it sleeps:
  // on the stage's clock the mood draws put it to sleep from 14 to 21 s after the step.
  add({"farm_ship_first_asleep",
       "",
       [](bool) { pig(3, 708, 7 * 3600 + 17 * 60 + 38, 80); },
       past({{"shipment_tutorial", false}}),
       {},
       kFarm + "press popup_button_ok.png\nwait 16\ndrag-picture pig 250 430 0.6\nwait 0.3\n"});
  const std::string toResult = toTruck + "press popup_button_yes.png\nwait 9\npress popup_button_close.png\nwait 3\n";
  // A level drag from x 250 to x 100. One swipe after the result leads to the breed ranking and a
  // second to the owner ranking, the order in which the loop below lists the two answers.
  const std::string swipe = "drag 250 240 100 240 0.2\nwait 1.5\n";
  add({"shipment_result", "", adult, kPastTutorial, {{"pig/bye.php", answer("17,3,0,25,105,3456")}}, toResult});
  add({"shipment_breed_ranking",
       "",
       adult,
       kPastTutorial,
       {{"pig/bye.php", answer("17,3,0,25,105,3456")}},
       toResult + swipe});
  add({"shipment_owner_ranking",
       "",
       adult,
       kPastTutorial,
       {{"pig/bye.php", answer("17,3,0,25,105,3456")}},
       toResult + swipe + swipe});
  add({"farm_food_shop", "", none, kPastTutorial, {}, kFarm + "press ficon_01_1.png\nwait 0.3\n"});
  add({"farm_exit", "", none, kPastTutorial, {}, kFarm + "back\nwait 0.3\n"});
  // The tutorial states give their own tutorial_step instead of calling past(), which would mark
  // the side steps as seen. Whatever they leave out comes from registeredOwner().
  add({"farm_tutorial_0", "", none, {{"tutorial_step", 0}}, {}, kFarm});
  add({"farm_tutorial_0_pointer",
       "",
       none,
       {{"tutorial_step", 0}},
       {},
       kFarm + "press popup_button_ok.png\nwait 0.8\n"});
  add({"farm_tutorial_3",
       "",
       [](bool) { pig(1, 700, 120); },
       {{"tutorial_step", 3}},
       {},
       kFarm + "tap-picture pig\nwait 0.6\ntap 160 284\nwait 0.3\n"});
  add({"farm_tutorial_3_pointer",
       "",
       [](bool) { pig(1, 700, 120); },
       {{"tutorial_step", 3}},
       {},
       kFarm + "tap-picture pig\nwait 0.6\ntap 160 284\nwait 0.3\npress popup_button_ok.png\nwait 0.8\n"});
  // The other side steps are marked as seen while unchi_tutorial is left out, and the pig comes
  // with one regUnchidData() entry for the step to refer to.
  add({"farm_tutorial_11",
       "",
       [](bool) {
         pig(1, 700, 120);
         Util::regUnchidData(1, 200, 200);
       },
       {{"tutorial_step", 11}, {"shipment_tutorial", true}, {"zukan_tutorial", true}, {"wakuchin_tutorial", true}},
       {},
       kFarm + "wait 0.5\n"});
  add({"farm_tutorial_11_pointer",
       "",
       [](bool) {
         pig(1, 700, 120);
         Util::regUnchidData(1, 200, 200);
       },
       {{"tutorial_step", 11}, {"shipment_tutorial", true}, {"zukan_tutorial", true}, {"wakuchin_tutorial", true}},
       {},
       kFarm + "wait 0.5\npress popup_button_ok.png\nwait 0.8\n"});

  // Center.
  add({"center", "", none, kPastTutorial, {}, kCenter});
  add({"center_piglets", "", none, kPastTutorial, {}, kCenter + "press titlebar01_1.png\nwait 0.7\n"});
  // The purchase runs on a folder with 25 shipped pigs, priced 500 to 524, and 30000 points.
  // prepareState() passes the same 30000 on to the points check.
  add({"center_piglet_bought",
       "",
       [](bool) { shipped(25, 500); },
       past({{"point_key", 30000}}),
       {},
       kCenter + "press titlebar01_1.png\nwait 0.7\npress menubar01_1.png\nwait 0.2\npress popup_button_yes.png\nwait "
                 "1.5\n"});
  add({"center_items", "", none, kPastTutorial, {}, kCenter + "press titlebar02_1.png\nwait 0.7\n"});
  add({"center_item_ask",
       "",
       none,
       kPastTutorial,
       {},
       kCenter + "press titlebar02_1.png\nwait 0.7\ntap 100 292\nwait 0.2\n"});
  add({"center_item_ask_2",
       "",
       none,
       kPastTutorial,
       {},
       kCenter + "press titlebar02_1.png\nwait 0.7\npress arrow2_1.png\nwait 0.1\ntap 220 187\nwait 0.2\n"});
  add({"center_points", "", none, kPastTutorial, {}, kCenter + "press titlebar10_1.png\nwait 0.7\n"});
  add({"center_guide", "", none, kPastTutorial, {}, kCenter + "press titlebar03_1.png\nwait 0.7\n"});
  add({"center_guide_page",
       "",
       none,
       kPastTutorial,
       {},
       kCenter + "press titlebar03_1.png\nwait 0.7\npress menubar10_1.png\nwait 0.3\n"});
  add({"center_map", "", none, past({{"nomal_chiket", 2}}), {}, kMap});
  add({"center_map_ground", "", none, past({{"nomal_chiket", 2}}), {}, kMap + "tap 75 350\nwait 0.2\n"});
  add({"center_tutorial_1", "", none, {{"tutorial_step", 1}}, {}, kCenter});
  add({"center_tutorial_7", "", none, {{"tutorial_step", 7}, {"nomal_chiket", 1}}, {}, kCenter});
  add({"center_error", "", none, kPastTutorial, {{"pig/ntimer.php", {{"status", -1}}}}, kFarm + "wait 1\n"});

  // Hunts, opened from the map.
  add({"hunt_challenge_tutorial",
       "",
       none,
       {{"tutorial_step", 8}, {"nomal_chiket", 1}},
       {},
       kMap + "tap 75 350\nwait 0.2\npress ticket1.png\nwait 0.2\npress popup_button_yes.png\nwait 1.5\n"});
  add({"hunt_challenge",
       "",
       none,
       past({{"nomal_chiket", 1}}),
       {},
       kMap + "tap 75 350\nwait 0.2\npress ticket1.png\nwait 0.2\npress popup_button_yes.png\nwait 1.5\ntilt 0 0 "
              "-0.5\nwait 2\n"});
  add({"hunt_challenge_nothing",
       "",
       none,
       past({{"nomal_chiket", 1}}),
       {},
       kMap + "tap 75 350\nwait 0.2\npress ticket1.png\nwait 0.2\npress popup_button_yes.png\nwait 1.5\n"
              "tilt 0 0 -0.5\nwait 62\n"});
  add({"hunt_wash",
       "",
       none,
       past({{"nomal_chiket", 1}, {"rare_chiket", 1}}),
       {},
       kMap + "tap 83 188\nwait 0.2\npress ticket1.png\nwait 0.2\npress popup_button_yes.png\nwait 1.5\n"});
  add({"hunt_practice_about",
       "",
       none,
       past({{"huntPrize_10", true}, {"huntPrize_20", true}}),
       {},
       kMap + "tap 240 185\nwait 0.2\npress popup_button_yes.png\nwait 1.5\n"});
  // The blank body is a marker that the language loop replaces with a full list. The _empty entry
  // after it answers "0", a list of no rows, and keeps that.
  add({"hunt_practice_ranking",
       "",
       none,
       past({{"startPigSum", 4}, {"startHuntCount", 0}}),
       {{"pig/hunt_ranking.php", answer("")}},
       kMap + "tap 240 185\nwait 0.2\npress popup_button_yes.png\nwait 1.5\npress popup_button_ok.png\nwait 0.6\n"
              "wait 40\npress popup_button_no.png\nwait 1.5\n"});
  add({"hunt_practice_ranking_empty",
       "",
       none,
       past({{"startPigSum", 4}, {"startHuntCount", 0}}),
       {{"pig/hunt_ranking.php", answer("0")}},
       kMap + "tap 240 185\nwait 0.2\npress popup_button_yes.png\nwait 1.5\npress popup_button_ok.png\nwait 0.6\n"
              "wait 40\npress popup_button_no.png\nwait 1.5\n"});

  // Picture book.
  add({"zukan", "", [](bool) { shipped(3, 500); }, kPastTutorial, {}, kZukan});
  add({"zukan_bonus", "", [](bool) { shipped(12, 500); }, kPastTutorial, {}, kZukan});
  add({"zukan_breed",
       "",
       [](bool) { shipped(12, 500); },
       kPastTutorial,
       {},
       kZukan + "press popupA.png\nwait 0.3\ntap 95 289\nwait 0.3\n"});

  // Options and rankings.
  add({"options", "", none, kPastTutorial, {}, kOptions});
  add({"options_settings", "", none, kPastTutorial, {}, kOptions + "press titlebar09_1.png\nwait 0.6\n"});
  add({"options_history",
       "",
       [](bool) { shipped(12, 1234567); },
       kPastTutorial,
       {},
       kOptions + "press titlebar07_1.png\nwait 0.6\n"});
  add({"options_rank_menu", "", none, kPastTutorial, {}, kRankMenu});
  // No ranking answer is given here, which is what makes the loop below add one; the _empty entry
  // brings its own "0" and keeps it.
  add({"options_owner_ranking", "", none, kPastTutorial, {}, kRankMenu + "press menubar14_1.png\nwait 0.6\n"});
  add({"options_owner_ranking_empty",
       "",
       none,
       kPastTutorial,
       {{"pig/ranking_103.php", answer("0")}},
       kRankMenu + "press menubar14_1.png\nwait 0.6\n"});
  add({"options_breed_chooser",
       "",
       [](bool) { shipped(12, 500); },
       kPastTutorial,
       {},
       kRankMenu + "press menubar15_1.png\nwait 0.3\n"});
  add({"options_breed_ranking",
       "",
       [](bool) { shipped(12, 500); },
       kPastTutorial,
       {},
       kRankMenu + "press menubar15_1.png\nwait 0.3\npress selectbutton_01.png\nwait 0.6\n"});
  add({"options_error",
       "",
       none,
       kPastTutorial,
       {{"pig/ranking_103.php", {{"status", -1}}}},
       kRankMenu + "press menubar14_1.png\nwait 0.6\n"});

  // Answers that need the language are filled in below.
  std::vector<CorpusState> both;
  for (const char* language : {"en", "ja"}) {
    // Taken by value, because the edits below are for one language and `s` is walked again for the
    // next.
    for (CorpusState state : s) {
      const bool japanese = std::string(language) == "ja";
      // The suffix goes on before the name tests below, so their prefixes can end in an
      // underscore. They match longer names too: "options_owner_ranking_" also fits
      // "options_owner_ranking_empty_en".
      state.name += std::string("_") + language;
      state.language = language;
      // An entry written as {} holds JSON null, not an empty object. Both fields are made objects
      // so that the lookups here and the merges in prepareState() meet one kind of value.
      if (!state.answers.is_object()) state.answers = json::object();
      if (const size_t at = state.script.find("NAME"); at != std::string::npos)
        state.script.replace(at, 4, japanese ? "ぶたやまぶたごろう太郎です" : "Bartholomew Trotterswickham-Smythe");
      if (!state.settings.is_object()) state.settings = json::object();
      // The name is tested first because [] on a missing key would insert it, giving unrelated
      // states a hunt ranking answer.
      if (state.name.rfind("hunt_practice_ranking_", 0) == 0 && state.answers["pig/hunt_ranking.php"]["body"] == "")
        state.answers["pig/hunt_ranking.php"] = answer(huntRanking(japanese));
      if (state.name.rfind("options_owner_ranking_", 0) == 0 && !state.answers.contains("pig/ranking_103.php"))
        state.answers["pig/ranking_103.php"] = answer(ownerRanking(japanese, 5));
      // Both rankings come from the same address, so its entry is an array: breeds first, then
      // owners.
      if (state.name.rfind("shipment_", 0) == 0)
        state.answers["pig/ranking_103.php"] =
            json::array({answer(breedRanking(japanese)), answer(ownerRanking(japanese, 5))});
      if (state.name.rfind("options_breed_ranking_", 0) == 0)
        state.answers["pig/ranking_103.php"] = answer(breedRanking(japanese));
      both.push_back(std::move(state));
    }
  }
  return both;
}

}  // namespace

// Built on the first call and not changed afterwards, so references and pointers into the list
// stay valid until the process ends.
const std::vector<CorpusState>& corpus() {
  static const std::vector<CorpusState> states = buildStates();
  return states;
}

// Takes the full name with its language: "farm_en" is found, plain "farm" gives null.
const CorpusState* corpusState(const std::string& name) {
  for (const CorpusState& state : corpus())
    if (state.name == name) return &state;
  return nullptr;
}

void prepareState(const CorpusState& state, const std::string& dataDir, const std::string& runDir) {
  const bool japanese = state.language == "ja";
  // Has to come before the first date is parsed, since kCorpusClock is Tokyo time and
  // parseLocalDate() reads local time.
  useTokyoTime();
  json answers = quietStartAnswers(kCorpusClock);
  if (!state.firstStart) {
    PreparedData data(dataDir);
    // From here to useRealTime() the store sees the corpus clock, so what the import and the
    // callback record fits the ages counted back from it.
    eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(kCorpusClock)));
    data.importMasterData(japanese ? 8 : 1);
    if (state.prepare) state.prepare(japanese);
    json settings = registeredOwner();
    settings["countryNo"] = japanese ? 1 : 2;
    settings["login_time"] = before(3600);
    // Merged last, so a state can override any owner setting, the country and login time above
    // included.
    if (state.settings.is_object()) settings.update(state.settings);
    writeSettings(dataDir, settings);
    // The tamper seal covers the points: stored through the game's own check.
    PreparedData reopened(dataDir);
    // Reads the merged settings, so the stored points agree with the file just written; 3000 is
    // used only when neither the owner nor the state names point_key.
    TamperCheck::forThisDevice().storePoints(settings.value("point_key", 3000));
    eng::DeviceClock::useRealTime();
  } else {
    // A first start leaves the data folder untouched and drops the quiet start's answers: only the
    // registration is answered. startup_offline replaces even that one through the merge below.
    answers = json::object();
    answers["pig/owners.php"] = answer("42,tok-Secret9");
    eng::DeviceClock::useRealTime();
  }
  // A state's entry replaces the whole answer for its address, not single fields of it.
  if (state.answers.is_object()) answers.update(state.answers);
  // `runDir` must already exist, as opening a file does not create folders. Each stream is a
  // temporary, closed at the end of its statement, so the files are complete on return.
  std::ofstream(runDir + "/script.txt") << state.script;
  std::ofstream(runDir + "/answers.json") << answers.dump(1);
  // The clock value contains a space, so options and values are told apart by line, not by blanks.
  std::ofstream(runDir + "/options.txt") << "--lang\n"
                                         << state.language << "\n--os-version\n4.1\n--clock\n"
                                         << kCorpusClock << "\n";
}
