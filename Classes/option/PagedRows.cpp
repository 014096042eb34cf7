/*
 * Cuts a list into pages and keeps page moves in range.
 */
#include "option/PagedRows.h"

#include <algorithm>

// The inner max matters for an empty list: std::clamp needs an upper bound no lower than 1.
void PagedRows::setPage(int page) { page_ = std::clamp(page, 1, std::max(1, pageCount())); }

bool PagedRows::turn(int delta) {
  const int before = page_;
  setPage(page_ + delta);
  return page_ != before;
}

// With 12 rows, page 3 covers rows 10 to 12, not 15.
int PagedRows::end() const { return std::min(rows_, first() + kRowsPerPage); }

std::string PagedRows::label() const { return std::to_string(page_) + "/" + std::to_string(pageCount()); }
