#pragma once

#include <string>
#include <vector>

// The title and message of one error popup in one language.
struct ErrPopText {
  std::string title;
  std::string message;
};

struct ErrPopRow {
  int code;
  ErrPopText japanese;
  ErrPopText english;
};

// One scene's error codes and their texts. A code that is not listed shows the first
// row. Scenes with codes of their own build their table from their rows plus the
// shared network rows below.
class ErrPopTable {
 public:
  // The first row is the fallback; an empty list falls back to the connection row.
  explicit ErrPopTable(std::vector<ErrPopRow> rows);

  const ErrPopText& texts(int code, bool japanese) const;
  bool lists(int code) const;

  // The shared rows: 2 no connection, 98 server busy, 99 maintenance, and the
  // device-clock row 1 of the start-up scene.
  static ErrPopRow connectionRow();
  static ErrPopRow busyRow();
  static ErrPopRow maintenanceRow();
  static ErrPopRow clockRow();
  // Row 3 of the start-up scene: the owner's key is lost or refused; OK opens the
  // registration dialog for a new owner that keeps the farm.
  static ErrPopRow ownerRow();
  static constexpr int kOwnerCode = 3;

  static const ErrPopTable& startup();
  // The practice hunt shows the same four rows as the start-up scene.
  static const ErrPopTable& practiceHunt();

 private:
  const ErrPopRow& row(int code) const;

  std::vector<ErrPopRow> rows_;
};
