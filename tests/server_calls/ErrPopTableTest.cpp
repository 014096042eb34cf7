/*
 * Checks that an error code and a language flag, true for Japanese and false for English, select
 * the right title and message, including the fallbacks for codes without a row.
 */
#include <gtest/gtest.h>

#include "server/ErrPopTable.h"

namespace {

TEST(ErrPopTable, StartupCodesInBothLanguages) {
  const ErrPopTable& table = ErrPopTable::startup();
  EXPECT_EQ(table.texts(1, true).title, "設定時刻エラー");
  EXPECT_EQ(table.texts(1, false).message, "Please modify the time\nsettings of your device");
  EXPECT_EQ(table.texts(98, true).title, "只今込み合ってます");
  EXPECT_EQ(table.texts(99, false).title, "Under Maintenance");
  EXPECT_EQ(table.texts(2, false).message, "Try again at a place\nof better reception");
}

TEST(ErrPopTable, UnlistedCodeShowsTheFirstRow) {
  const ErrPopTable& table = ErrPopTable::startup();
  // texts answers for unlisted codes too, so only lists reveals that 7 has no row.
  EXPECT_FALSE(table.lists(7));
  EXPECT_EQ(table.texts(7, true).title, "通信に失敗しました");
  EXPECT_EQ(table.texts(-1, false).title, "Server Timeout");
}

TEST(ErrPopTable, ScenesPlugInTheirOwnRows) {
  // Row order matters: 5 comes first and so also serves as the fallback, while maintenanceRow adds
  // code 99.
  const ErrPopTable own({{5, {"題", "本文"}, {"Own", "Text"}}, ErrPopTable::maintenanceRow()});
  EXPECT_EQ(own.texts(5, false).title, "Own");
  EXPECT_EQ(own.texts(99, true).title, "メンテナンス中です");
  EXPECT_EQ(own.texts(2, false).title, "Own");  // unlisted: the scene's first row
  // Even a table without rows yields a text.
  EXPECT_EQ(ErrPopTable({}).texts(3, false).title, "Server Timeout");
}

}  // namespace
