/*
 * Turns the stored comma lists and counts into the texts the newspaper shows, without drawing or
 * storing anything. The lists are cut into entries once; the line builders and the player search
 * then work on those entries. Page 1 holds the statistics, page 2 the top three, and page 3
 * onwards the lucky numbers, so page count, title and index range all rest on the same offset of
 * two fixed pages and have to change together.
 */
#include "farm/NewsPages.h"

#include <algorithm>
#include <cstdio>

#include "store/Util.h"

namespace {
// Sunday comes first because tm_wday counts from 0 for Sunday.
const char* const kWeekdaysJa[] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const kWeekdaysEn[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthsEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLuckyTitlesJa[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨"};
constexpr std::time_t kDaySeconds = 24 * 60 * 60;

// Fields of one entry: [value, -, owner, number, name] for the top three and
// [-, -, owner, number, name] for the lucky numbers.
std::vector<NewsPages::Entry> entries(const std::string& list, int count, bool withValue) {
  const std::vector<std::string> fields = Util::split(list, ',');
  // Whole division drops an unfinished entry at the end: 12 fields hold 2 entries, and the last 2
  // fields are ignored. An empty list gives 0.
  const int held = static_cast<int>(fields.size()) / NewsPages::kFieldsPerEntry;
  std::vector<NewsPages::Entry> out;
  // A negative count is raised to 0, and a count above what the list holds is cut to it, so
  // field() stays inside the list.
  for (int i = 0; i < std::min(std::max(count, 0), held); ++i) {
    const auto field = [&](int k) { return fields[static_cast<size_t>(i * NewsPages::kFieldsPerEntry + k)]; };
    // The order follows the members of Entry: value, owner, number, name. Field 1 is skipped, and
    // without a value the first field is not read at all.
    out.push_back(
        {withValue ? Util::leadingInt(field(0)) : 0, Util::leadingInt(field(2)), Util::leadingInt(field(3)), field(4)});
  }
  return out;
}

std::string format(const char* pattern, const std::string& a, int n, const std::string& b) {
  // The pattern has to take a string, an int and a string in that order; text beyond 255 bytes is
  // cut.
  char text[256];
  std::snprintf(text, sizeof text, pattern, a.c_str(), n, b.c_str());
  return text;
}

std::string rankSuffix(int rank, bool japanese) {
  if (japanese) return "位";
  switch (rank) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::tm local(std::time_t when) {
  std::tm parts{};
  localtime_r(&when, &parts);
  return parts;
}
}  // namespace

std::vector<NewsPages::Entry> NewsPages::rankers(const std::string& list, int count) {
  return entries(list, count, true);
}

std::vector<NewsPages::Entry> NewsPages::getters(const std::string& list, int count) {
  return entries(list, count, false);
}

int NewsPages::pageCount(int getterSum) {
  const int lucky = std::max(getterSum, 0);
  // Rounds up, so a part-filled page counts: 0 lucky numbers give 2 pages, 1 to 10 give 3, and 11
  // give 4.
  return kFixedPages + (lucky + kLuckyPerPage - 1) / kLuckyPerPage;
}

int NewsPages::turned(int page, int step, int pages) {
  // At either end the page comes back unchanged, which the caller uses to see that nothing has to
  // be redrawn.
  if (step < 0) return page > 1 ? page - 1 : page;
  return page < pages ? page + 1 : page;
}

std::string NewsPages::title(int page, bool japanese) {
  if (page == 1) return japanese ? "統計報告" : "Stats";
  if (page == 2) return japanese ? "高額豚出荷 TOP3" : "TOP3 Well Fed Pigs";
  // Page 3 takes the first mark; from page 11 on the ninth mark is repeated, which keeps the index
  // inside the table.
  const int lucky = std::clamp(page - 3, 0, 8);
  return std::string(japanese ? "キリ番発表" : "Lucky No. Release ") + kLuckyTitlesJa[lucky];
}

std::string NewsPages::pageNumber(int page, int pages) { return std::to_string(page) + "/" + std::to_string(pages); }

std::vector<std::string> NewsPages::statsLines(int pigSum, int pigSumAgo, int ownerSum, bool japanese) {
  // The page body picks these lines by index 0 to 2, so their order and number matter there.
  return {format("%s：%d%s", japanese ? "出荷頭数" : "Pigs Sold", pigSum, japanese ? "頭" : ""),
          // The change carries its own sign: "+3", "+0", "-3".
          format("%s：%+d%s", japanese ? "前日比" : "Compared to Prev.", pigSumAgo, japanese ? "頭" : ""),
          format("%s：%d%s", japanese ? "全国オーナー数" : "No. of Players", ownerSum, japanese ? "人" : "")};
}

std::vector<NewsPages::Line> NewsPages::rankLines(const std::vector<Entry>& rankers, int ownerNo, bool japanese) {
  std::vector<Line> lines;
  for (const Entry& e : rankers) {
    char text[256];
    std::snprintf(text, sizeof text, "【%d%s】%dpt  %s", e.number, rankSuffix(e.number, japanese).c_str(), e.value,
                  e.name.c_str());
    lines.push_back({text, e.owner == ownerNo});
  }
  return lines;
}

std::pair<int, int> NewsPages::luckyRange(int page, int getterSum) {
  // With 25 numbers, page 3 gives 0 to 10 and page 5 gives 20 to 25. Page 6 gives 30 to 25, a
  // start beyond its end, which onPage() has to catch.
  const int first = kLuckyPerPage * (page - 3);
  return {std::max(first, 0), std::max(std::min(getterSum, kLuckyPerPage * (page - 2)), 0)};
}

std::vector<NewsPages::Entry> NewsPages::onPage(const std::vector<Entry>& getters, int page) {
  const auto [first, end] = luckyRange(page, static_cast<int>(getters.size()));
  // Without this test a page past the last would build a list from reversed iterators. Page 2 also
  // ends here, with 0 to 0.
  if (first >= end) return {};
  return {getters.begin() + first, getters.begin() + end};
}

std::vector<NewsPages::Line> NewsPages::luckyLines(const std::vector<Entry>& getters, int page, int ownerNo,
                                                   bool japanese) {
  std::vector<Line> lines;
  for (const Entry& e : onPage(getters, page)) {
    char text[256];
    std::snprintf(text, sizeof text, "【%d%s】%s", e.number, japanese ? "頭目" : "", e.name.c_str());
    lines.push_back({text, e.owner == ownerNo});
  }
  return lines;
}

int NewsPages::playersNumber(const std::vector<Entry>& entries, int ownerNo) {
  // The first match wins, and 0 stands for not found, so callers can test the result directly.
  for (const Entry& e : entries)
    if (e.owner == ownerNo) return e.number;
  return 0;
}

std::string NewsPages::prizeLines(bool japanese) {
  return japanese ? "記念にレアハントチケットが贈られます\n【1位】→3枚　【2位】→2枚　【3位】→1枚"
                  : "Prizes are Rare Hunting Tickets\n【1st】→ x3 【2nd】→ x2 【3rd】→ x1";
}

std::string NewsPages::prizeLine(bool japanese) {
  return japanese ? "記念にレアハントチケットが贈られます" : "Prizes are Rare Hunting Tickets";
}

std::string NewsPages::subscribersOnly(bool japanese) {
  return japanese ? "※購読者だけの特典です※" : "※Subscribers only※";
}

std::string NewsPages::masthead(bool japanese) { return japanese ? "日刊ホグマイア" : "Hogmire Daily"; }

std::string NewsPages::dateLine(std::time_t now, bool japanese) {
  // tm_year counts from 1900 and tm_mon from 0, hence the additions below; the month table is
  // indexed by tm_mon as it is.
  const std::tm t = local(now);
  char text[128];
  if (japanese)
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日(%s)", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  kWeekdaysJa[t.tm_wday]);
  else
    std::snprintf(text, sizeof text, "%02d, %s %04d (%s)", t.tm_mday, kMonthsEn[t.tm_mon], t.tm_year + 1900,
                  kWeekdaysEn[t.tm_wday]);
  return text;
}

std::string NewsPages::surveyLine(std::time_t now, bool japanese) {
  // The day is taken off before the split into date parts, so month ends work out by themselves: 1
  // May becomes 30 April.
  const std::tm t = local(now - kDaySeconds);
  char day[64];
  if (japanese)
    std::snprintf(day, sizeof day, "%d月%d日調べ", t.tm_mon + 1, t.tm_mday);
  else
    std::snprintf(day, sizeof day, "as of %dth %s", t.tm_mday, kMonthsEn[t.tm_mon]);
  return std::string("(") + day + ")";
}
