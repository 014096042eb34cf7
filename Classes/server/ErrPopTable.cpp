/*
 * Looks up the title and message for an error code in one scene's list of rows. The shared rows
 * are built by small factories, and the ready-made tables combine them. Lookups go through row,
 * which always has something to return because the constructor never leaves the list empty.
 */
#include "server/ErrPopTable.h"

ErrPopTable::ErrPopTable(std::vector<ErrPopRow> rows) : rows_(std::move(rows)) {
  if (rows_.empty()) rows_.push_back(connectionRow());
}

const ErrPopRow& ErrPopTable::row(int code) const {
  for (const ErrPopRow& r : rows_) {
    // The first match wins, so a duplicate code further down is never shown.
    if (r.code == code) return r;
  }
  // Valid only because the constructor fills an empty list.
  return rows_.front();
}

const ErrPopText& ErrPopTable::texts(int code, bool japanese) const {
  const ErrPopRow& r = row(code);
  return japanese ? r.japanese : r.english;
}

bool ErrPopTable::lists(int code) const {
  for (const ErrPopRow& r : rows_) {
    if (r.code == code) return true;
  }
  return false;
}

ErrPopRow ErrPopTable::connectionRow() {
  return {2,
          {"通信に失敗しました", "電波の良いところで\n再度試してください"},
          {"Server Timeout", "Try again at a place\nof better reception"}};
}

ErrPopRow ErrPopTable::clockRow() {
  return {1,
          {"設定時刻エラー", "端末の時刻設定を\n修正してください"},
          {"Time Error", "Please modify the time\nsettings of your device"}};
}

ErrPopRow ErrPopTable::ownerRow() {
  return {kOwnerCode,
          {"オーナー情報エラー", "オーナー名を登録し直して\nください。牧場とポイント\nはそのまま残ります"},
          {"Owner Data Error", "Please enter your name again.\nYour farm and points\nare kept"}};
}

ErrPopRow ErrPopTable::busyRow() {
  return {98,
          {"只今込み合ってます", "暫く時間を置いての\nご利用をお願いします"},
          {"Server Timeout", "Please try again later"}};
}

ErrPopRow ErrPopTable::maintenanceRow() {
  return {99,
          {"メンテナンス中です", "申し訳ございませんが\n完了をお待ちください"},
          {"Under Maintenance", "Please try again later"}};
}

const ErrPopTable& ErrPopTable::startup() {
  // Built once on the first call and kept until exit, so the returned reference stays valid.
  static const ErrPopTable table({connectionRow(), clockRow(), busyRow(), maintenanceRow(), ownerRow()});
  return table;
}

const ErrPopTable& ErrPopTable::practiceHunt() {
  // Code 3 is not listed here, so it shows the connection row.
  static const ErrPopTable table({connectionRow(), clockRow(), busyRow(), maintenanceRow()});
  return table;
}
