#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/GuideRow.h"

namespace eng {
class Node;
}

// The game guide: ten help pages in four chapters, read from the guide table.
class GameGuide {
 public:
  static constexpr int kPages = 10;
  static constexpr int kChapters = 4;
  static constexpr int kPageTag = 810;
  static constexpr int kPreviousTag = 811;
  static constexpr int kNextTag = 812;
  static constexpr int kBackTag = 813;
  static constexpr int kPictureTag = 814;
  static constexpr int kTitleTag = 815;
  static constexpr int kChapterTag = 816;
  static constexpr int kBodyTag = 817;

  struct PageLook {
    int chapterImage;     // "menubar%d_1.png"
    const char* picture;  // "%s.png"
    float scale;
  };
  static const PageLook& look(int page);
  // 1..4 -> pages 1, 3, 8, 10.
  static int firstPageOfChapter(int chapter);
  static int chapterOfPage(int page);
  // Pages the guide can show: ten, fewer when the guide table is short.
  static int pageCount(const std::vector<GuideRow>& rows);

  // Japanese: one line per "/" part. English: the commas the file cannot hold are "_".
  static std::vector<std::string> bodyLines(const std::string& about, bool japanese);

  struct Actions {
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> back;
  };
  // Page `page` (1-based) on "popupA.png" centred on `centre`; nullptr when a picture is
  // missing or the page is not in `rows`.
  static std::shared_ptr<eng::Node> pageView(const std::vector<GuideRow>& rows, int page, bool japanese, float centreX,
                                             float centreY, const Actions& actions);
};
