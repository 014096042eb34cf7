#pragma once

#include <string>

// The page arithmetic of the shipment history and the breed chooser: five rows a page,
// kept within 1 and the page count. An empty list is page 1 of 0.
class PagedRows {
 public:
  static constexpr int kRowsPerPage = 5;

  explicit PagedRows(int rows) : rows_(rows < 0 ? 0 : rows) {}

  int rows() const { return rows_; }
  int page() const { return page_; }
  int pageCount() const { return (rows_ + kRowsPerPage - 1) / kRowsPerPage; }
  bool hasNext() const { return page_ < pageCount(); }
  bool hasPrevious() const { return page_ > 1; }
  // Kept within 1 and the page count (1 for an empty list).
  void setPage(int page);
  // Moves by `delta` pages; false when the page stayed.
  bool turn(int delta);
  // The rows of the current page: [first, end).
  int first() const { return (page_ - 1) * kRowsPerPage; }
  int end() const;
  // "%d/%d": the page and the page count.
  std::string label() const;

 private:
  int rows_;
  int page_ = 1;
};
