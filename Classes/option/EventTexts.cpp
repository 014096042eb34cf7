/*
 * Supplies the event screen's fixed wording, picked by the event's status and, while it runs, by
 * the entered course.
 */
#include "option/EventTexts.h"

#include "option/EventState.h"

namespace EventTexts {

std::vector<std::string> noticeLines(int eventStatus) {
  return {"ありがとうございます!",
          "お陰様で１００万DLを達成!!",
          "\n",
          "★★大台突破の感謝企画★★",
          "３００名様に豚肉プレゼント",
          "イベントランキング開催!",
          eventStatus == EventState::kRunning ? "ふるってご参加ください♩" : "※※期間終了しました※※"};
}

std::vector<Line> entryLines() {
  return {{"エントリーで参加が完了します。", false},
          {"※参加後のコース変更は行えません", true},
          {"参加後は通常通り出荷するだけで", false},
          {"新ランキングにも反映されます。", false},
          {"キリ番賞もあるのでぜひご参加を♩", false}};
}

std::string entryQuestion() { return "参加しますか？"; }
std::string entryDone() { return "エントリー完了！"; }

Heading rankingHeading(int eventStatus, int eventRank) {
  // The status wins over the course: with status 1 and course 2 the red line is the tallying note,
  // not the course.
  if (eventStatus == EventState::kTallying) return {"ランキング結果", "※集計中※"};
  if (eventStatus == EventState::kResultsOut) return {"ランキング", "※終了しました※"};
  switch (eventRank) {
    case 1: return {"ランキング速報", "上級コースに参加中"};
    case 2: return {"ランキング速報", "中級コースに参加中"};
    case 3: return {"ランキング速報", "初級コースに参加中"};
    default: break;
  }
  // Course 0, or any other number outside 1 to 3, leaves the red line empty.
  return {"ランキング速報", ""};
}

}  // namespace EventTexts
