/*
 * Stores and reads the farm's smaller tables: food kinds, placed food, droppings, item kinds,
 * bought items and the guide. Each operation is a single GameDb call with bound values. The writes
 * are plain ones without a seal, since the tamper seal covers only the points and the pig rows.
 * The kind and guide tables are filled line by line by the master data import, while the others
 * change during play, partly inside the larger transactions of storeMeal and vaccinatePig.
 */
#include "store/GameDb.h"

namespace {

// A field beyond the end of a short line reads as empty text, so a missing price becomes 0 instead
// of failing the line.
std::string fieldAt(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// Food-kind and item-kind lines share one layout: ignored, name, price, about.
void insertKind(const char* sql, const std::vector<std::string>& fields) {
  // The row's number is not taken from field 0 but left to the table. Since getFoodAbout looks a
  // kind up by that number, the order of the lines in the file matters.
  GameDb::write(sql, [&](DbStatement& s) {
    s.bind(1, fieldAt(fields, 1)).bind(2, Util::leadingInt(fieldAt(fields, 2))).bind(3, fieldAt(fields, 3));
  });
}

}  // namespace

void Util::regFoodData(const std::vector<std::string>& fields) {
  insertKind("INSERT INTO food_about (name, price, about) VALUES (?, ?, ?)", fields);
}

void Util::regItemData(const std::vector<std::string>& fields) {
  insertKind("INSERT INTO item_about (name, price, about) VALUES (?, ?, ?)", fields);
}

void Util::regAboutGameData(const std::vector<std::string>& fields) {
  // Guide lines carry no price, so the text is field 2 here and not field 3 as in the kind lines.
  GameDb::write("INSERT INTO game_about (name, about) VALUES (?, ?)",
                [&](DbStatement& s) { s.bind(1, fieldAt(fields, 1)).bind(2, fieldAt(fields, 2)); });
}

std::optional<FoodKindRow> Util::getFoodAbout(int kind) {
  return GameDb::readOne<FoodKindRow>(
      "SELECT name, about, price FROM food_about WHERE no = ?", [kind](DbStatement& s) { s.bind(1, kind); },
      [](const DbStatement& s) {
        // The values fill the struct by position, so the SELECT order (name, about, price) has to
        // stay in step with it. The file has price before about.
        return FoodKindRow{s.textAt(0), s.textAt(1), s.intAt(2)};
      });
}

bool Util::regFoodPosiData(int type, int posX, int posY) {
  return GameDb::write("INSERT INTO food_data (date, type, pos_x, pos_y) VALUES (?, ?, ?, ?)",
                       [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, type).bind(3, posX).bind(4, posY); });
}

void Util::updateFoodPosiData(int no, int posX, int posY) {
  // Only the position changes; the date keeps the moment the food was first stored.
  GameDb::write("UPDATE food_data SET pos_x = ?, pos_y = ? WHERE no = ?",
                [&](DbStatement& s) { s.bind(1, posX).bind(2, posY).bind(3, no); });
}

void Util::deleFoodPosiData(int no) {
  GameDb::write("DELETE FROM food_data WHERE no = ?", [no](DbStatement& s) { s.bind(1, no); });
}

std::vector<FoodRow> Util::getAllFoodPosiData() {
  return GameDb::readAll<FoodRow>("SELECT no, date, type, pos_x, pos_y FROM food_data ORDER BY no", GameDb::noValues,
                                  [](const DbStatement& s) {
                                    return FoodRow{s.intAt(0), s.textAt(1), s.intAt(2), s.intAt(3), s.intAt(4)};
                                  });
}

void Util::regUnchidData(int oya, int posX, int posY) {
  GameDb::write("INSERT INTO unchi_data (date, oya, pos_x, pos_y) VALUES (?, ?, ?, ?)",
                [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, oya).bind(3, posX).bind(4, posY); });
}

std::vector<UnchiRow> Util::getAllUnchiData() {
  return GameDb::readAll<UnchiRow>("SELECT no, date, oya, pos_x, pos_y FROM unchi_data ORDER BY no", GameDb::noValues,
                                   [](const DbStatement& s) {
                                     // Filled by position: the SELECT lists no, date, oya, pos_x,
                                     // pos_y in the order in which UnchiRow declares them.
                                     return UnchiRow{s.intAt(0), s.textAt(1), s.intAt(2), s.intAt(3), s.intAt(4)};
                                   });
}

bool Util::deleUnchiData(int no) {
  return GameDb::write("DELETE FROM unchi_data WHERE no = ?", [no](DbStatement& s) { s.bind(1, no); });
}

std::vector<ItemKindRow> Util::getItemAllAbout() {
  // Callers find item n at entry n - 1, so the ascending order is part of the result's meaning:
  // item 3 is entry 2.
  return GameDb::readAll<ItemKindRow>("SELECT name, about, price FROM item_about ORDER BY no", GameDb::noValues,
                                      [](const DbStatement& s) {
                                        return ItemKindRow{s.textAt(0), s.textAt(1), s.intAt(2)};
                                      });
}

void Util::regBuyItemData(int itemNo) {
  // A bought item starts with isUse 1 and the current local time as its useDate. The statement
  // does not look for an earlier row of the same item.
  GameDb::write("INSERT INTO item_data (itemNo, useDate, isUse) VALUES (?, ?, 1)",
                [&](DbStatement& s) { s.bind(1, itemNo).bind(2, nowDateStr()); });
}

void Util::changeBuyItemStatus(int itemNo, int isUse) {
  // Matches on the item kind, not on the row's own number, so every row of that item gets the new
  // value. useDate stays as it was.
  GameDb::write("UPDATE item_data SET isUse = ? WHERE itemNo = ?",
                [&](DbStatement& s) { s.bind(1, isUse).bind(2, itemNo); });
}

void Util::deleteBuyItemData(int itemNo) {
  // Removes every row of the item kind: with two rows of item 3, one call deletes both.
  // vaccinatePig uses this to take the vaccine away.
  GameDb::write("DELETE FROM item_data WHERE itemNo = ?", [itemNo](DbStatement& s) { s.bind(1, itemNo); });
}

std::vector<ItemRow> Util::getItemAllData() {
  return GameDb::readAll<ItemRow>("SELECT no, itemNo, useDate, isUse FROM item_data ORDER BY no", GameDb::noValues,
                                  [](const DbStatement& s) {
                                    return ItemRow{s.intAt(0), s.intAt(1), s.textAt(2), s.intAt(3)};
                                  });
}

std::vector<GuideRow> Util::getGameAllAbout() {
  return GameDb::readAll<GuideRow>("SELECT name, about FROM game_about ORDER BY no", GameDb::noValues,
                                   [](const DbStatement& s) {
                                     return GuideRow{s.textAt(0), s.textAt(1)};
                                   });
}
