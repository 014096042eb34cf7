/*
 * Checks how a raw server reply becomes a ServerAnswer. The table feeds classify a success flag, a
 * status and the bytes, and compares the kind, the popup code and the comma-separated fields.
 * Single tests cover the lenient accessors and the text, and the last one goes through read, which
 * logs the exchange before it classifies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogFolder.h"
#include "engine/network/HttpRequest.h"
#include "server/ServerAnswer.h"

namespace {

using Kind = ServerAnswer::Kind;
// The three bytes of the UTF-8 byte order mark, which classify drops from the front of an answer.
const std::string kBom = "\xEF\xBB\xBF";

struct AnswerCase {
  const char* name;
  bool succeeded;
  long status;
  std::string bytes;
  Kind kind;
  int popup;
  std::vector<std::string> fields;
};

class AnswerReading : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerReading, ClassifiesAndSplits) {
  const AnswerCase& c = GetParam();
  const ServerAnswer answer = ServerAnswer::classify(c.succeeded, c.status, c.bytes);
  EXPECT_EQ(answer.kind(), c.kind);
  EXPECT_EQ(answer.popupCode(), c.popup);
  EXPECT_EQ(answer.fields(), c.fields);
}

// "-9999" means maintenance only when it is the whole answer once the mark is gone; in "-9999,1"
// it is an ordinary field. Popup code 0 goes with readable fields. Splitting keeps empty fields at
// the front and in the middle but adds none after a final comma, so ",a,,b," gives four fields,
// and an empty answer gives no field at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerReading,
    ::testing::Values(AnswerCase{"NoConnection", false, -1, "", Kind::NoConnection, 2, {}},
                      AnswerCase{"HttpError", false, 500, "boom", Kind::Failed, 98, {}},
                      AnswerCase{"Forbidden", false, 403, "", Kind::Failed, 98, {}},
                      AnswerCase{"Maintenance", true, 200, "-9999", Kind::Maintenance, 99, {}},
                      AnswerCase{"MaintenanceAfterMark", true, 200, kBom + "-9999", Kind::Maintenance, 99, {}},
                      AnswerCase{"MaintenanceInAList", true, 200, "-9999,1", Kind::Fields, 0, {"-9999", "1"}},
                      AnswerCase{"MarkDropped", true, 200, kBom + "12,ab", Kind::Fields, 0, {"12", "ab"}},
                      AnswerCase{"TwoBytesKept", true, 200, "\xEF\xBB", Kind::Fields, 0, {"\xEF\xBB"}},
                      AnswerCase{"MarkOnly", true, 200, kBom, Kind::Fields, 0, {}},
                      AnswerCase{"Empty", true, 200, "", Kind::Fields, 0, {}},
                      AnswerCase{"EmptyFields", true, 200, ",a,,b,", Kind::Fields, 0, {"", "a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerAnswer, MissingFieldsReadEmptyAndZero) {
  const ServerAnswer answer = ServerAnswer::classify(true, 200, "7,x");
  EXPECT_EQ(answer.number(0), 7);
  // Text that is no number reads as 0, just like a field past the end, so a caller cannot tell
  // either from a real 0 by number alone.
  EXPECT_EQ(answer.number(1), 0);
  EXPECT_EQ(answer.field(5), "");
  EXPECT_EQ(answer.number(5), 0);
}

TEST(ServerAnswer, TextKeepsTheWholeAnswerWithoutTheMark) {
  const ServerAnswer answer = ServerAnswer::classify(true, 200, kBom + "2026-01-02 03:04:05");
  EXPECT_EQ(answer.text(), "2026-01-02 03:04:05");
}

// Every answer is logged the same way before anything reads it, failures included.
TEST(ServerAnswer, ReadLogsTheExchangeThenClassifies) {
  // Has to exist before read is called, since the log text searched below is taken from it.
  const LogFolder folder;
  auto request = eng::HttpRequest::create();
  request->setUrl("http://game.test/pig/ntimer.php");
  request->setTag("request adchange");
  const ServerAnswer answer = ServerAnswer::read(eng::HttpResponse(request, {true, 503, "busy", ""}));
  // Status 503 leads to the same popup code as the 500 and 403 rows of the table.
  EXPECT_EQ(answer.popupCode(), 98);
  EXPECT_NE(folder.logText().find("http request completed\n"
                                  "url     :http://game.test/pig/ntimer.php\n"
                                  "tag     :request adchange\n"
                                  "status  :503\n"),
            std::string::npos)
      << folder.logText();
}

}  // namespace
