/*
 * Reads and changes the pigs in pig_data, from arrival through meals and growth to shipment. A
 * shipped pig is not deleted: its row stays with isAlive 0 and feeds the shipment lists, counts
 * and best prices. Changes to fields covered by the tamper seal go through GameDb::sealedWrite,
 * the rest through GameDb::write, so a new write must choose by the columns it touches. Operations
 * that belong together, such as a meal and the removal of its food, are wrapped in one
 * GameDb::transaction built from the single writes.
 */
#include "engine/base/Log.h"
#include "store/GameDb.h"

namespace {

// readPig reads these by position, 0 to 13. getAllPigData appends place and placeIn, which become
// 14 and 15.
constexpr const char* kPigColumns =
    "no, date, arrival, shipment, lastEat, bType, nType, age, weight, food, isExer, status, price, isAlive";

// withPlace may be true only when the query also selects place and placeIn; otherwise columns 14
// and 15 do not exist and the two fields keep their defaults.
PigRow readPig(const DbStatement& s, bool withPlace) {
  PigRow pig;
  pig.no = s.intAt(0);
  pig.date = s.textAt(1);
  pig.arrival = s.textAt(2);
  pig.shipment = s.textAt(3);
  pig.lastEat = s.textAt(4);
  pig.bType = s.intAt(5);
  pig.nType = s.intAt(6);
  pig.age = s.intAt(7);
  pig.weight = s.intAt(8);
  pig.food = s.textAt(9);
  pig.isExer = s.intAt(10);
  pig.status = s.intAt(11);
  pig.price = s.intAt(12);
  pig.isAlive = s.intAt(13);
  if (withPlace) {
    pig.place = s.intAt(14);
    pig.placeIn = s.textAt(15);
  }
  return pig;
}

std::vector<int> readInts(const char* sql, int value) {
  return GameDb::readAll<int>(
      sql, [value](DbStatement& s) { s.bind(1, value); }, [](const DbStatement& s) { return s.intAt(0); });
}

}  // namespace

void Util::regData(const std::string& arrival, int bType, int nType, int age, int weight, int isAlive) {
  // A new row adds to the pig records under the seal, so the insertion is sealed as well. The pig
  // starts in the pen (place 0).
  const bool done = GameDb::sealedWrite(
      "INSERT INTO pig_data (arrival, bType, nType, age, weight, isAlive, place) VALUES (?, ?, ?, ?, ?, ?, 0)",
      [&](DbStatement& s) {
        s.bind(1, arrival).bind(2, bType).bind(3, nType).bind(4, age).bind(5, weight).bind(6, isAlive);
      });
  if (done) eng::log("insert new pig => %d", bType);
}

int Util::getPigNo(const std::string& arrival) {
  // MAX over no rows yields NULL, which IFNULL turns into the 0 that means no such pig.
  return GameDb::readInt("SELECT IFNULL(MAX(no), 0) FROM pig_data WHERE arrival = ?",
                         [&](DbStatement& s) { s.bind(1, arrival); });
}

std::optional<PigRow> Util::getPigData(int no) {
  static const std::string sql = std::string("SELECT ") + kPigColumns + " FROM pig_data WHERE no = ?";
  return GameDb::readOne<PigRow>(
      sql.c_str(), [no](DbStatement& s) { s.bind(1, no); }, [](const DbStatement& s) { return readPig(s, false); });
}

std::vector<PigRow> Util::getAllPigData(bool alive, int kind) {
  static const std::string columns = std::string("SELECT ") + kPigColumns + ", place, placeIn FROM pig_data ";
  // The date texts are zero-padded from year to second, so sorting them as text sorts them by
  // time. The higher number comes first among pigs shipped in the same second.
  static const std::string shipped = columns + "WHERE isAlive = 0 ORDER BY shipment DESC, no DESC";
  // Both placeholders take the kind. For 5 the first test holds and the place is ignored; for 1 it
  // fails and only pigs with place 1 remain.
  static const std::string living = columns + "WHERE isAlive = 1 AND (? = 5 OR place = ?) ORDER BY no";
  const auto read = [](const DbStatement& s) { return readPig(s, true); };
  if (!alive) return GameDb::readAll<PigRow>(shipped.c_str(), GameDb::noValues, read);
  if (kind != 0 && kind != 1 && kind != 5) return {};
  return GameDb::readAll<PigRow>(
      living.c_str(), [kind](DbStatement& s) { s.bind(1, kind).bind(2, kind); }, read);
}

void Util::shipmentPig(int no, int price, std::optional<int> weight) {
  // Without a settled weight the statement leaves the column out, so the stored weight survives
  // the shipment.
  if (!weight) {
    GameDb::sealedWrite("UPDATE pig_data SET shipment = ?, price = ?, isAlive = 0 WHERE no = ?",
                        [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, price).bind(3, no); });
    return;
  }
  GameDb::sealedWrite("UPDATE pig_data SET shipment = ?, price = ?, weight = ?, isAlive = 0 WHERE no = ?",
                      [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, price).bind(3, *weight).bind(4, no); });
}

void Util::changePigStatus(int no) {
  // The status is not among the sealed fields, so a plain write is enough; the same holds for
  // isExer and the place columns below.
  GameDb::write("UPDATE pig_data SET status = 1 WHERE no = ?", [no](DbStatement& s) { s.bind(1, no); });
}

void Util::changePigIsExer(int no) {
  GameDb::write("UPDATE pig_data SET isExer = 1 WHERE no = ?", [no](DbStatement& s) { s.bind(1, no); });
}

void Util::changePigPlace(int no, bool toField) {
  if (toField) {
    GameDb::write("UPDATE pig_data SET place = 1, placeIn = ? WHERE no = ?",
                  [no](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, no); });
  } else {
    // Back in the pen the entry time is cleared, so placeIn is set only by a move to the field.
    GameDb::write("UPDATE pig_data SET place = 0, placeIn = NULL WHERE no = ?",
                  [no](DbStatement& s) { s.bind(1, no); });
  }
}

void Util::eatPigFood(int no, int weight, const std::string& food) {
  // Stamps lastEat and leaves date alone, whereas weight and breed changes stamp date and leave
  // lastEat alone. The food text replaces the stored one, so the caller passes the whole history.
  GameDb::sealedWrite("UPDATE pig_data SET lastEat = ?, weight = ?, food = ? WHERE no = ?",
                      [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, weight).bind(3, food).bind(4, no); });
}

void Util::changePigWeight(int no, int weight) {
  GameDb::sealedWrite("UPDATE pig_data SET date = ?, weight = ? WHERE no = ?",
                      [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, weight).bind(3, no); });
}

void Util::changePigAge(int no, int bType, int nType) {
  // Writes the breed and look that come with an age; the age column itself is not touched.
  GameDb::sealedWrite("UPDATE pig_data SET date = ?, bType = ?, nType = ? WHERE no = ?",
                      [&](DbStatement& s) { s.bind(1, nowDateStr()).bind(2, bType).bind(3, nType).bind(4, no); });
}

bool Util::growPig(int no, int weight, int bType, int nType) {
  return GameDb::transaction([&](DbConnection&) {
    // A weight of 0 skips this write, so the stored weight stays and only breed, look and date
    // change.
    if (weight != 0) changePigWeight(no, weight);
    changePigAge(no, bType, nType);
    return true;
  });
}

bool Util::storeMeal(int foodNo, int pigNo, int weight, const std::string& food) {
  return GameDb::transaction([&](DbConnection&) {
    // The pig's sealed write and the food's plain delete share the transaction, so a process
    // killed in between cannot leave a fed pig with its food still on the farm.
    eatPigFood(pigNo, weight, food);
    deleFoodPosiData(foodNo);
    return true;
  });
}

bool Util::vaccinatePig(int no, int vaccineItemNo) {
  return GameDb::transaction([&](DbConnection&) {
    changePigStatus(no);
    // Deletes by item kind, so all rows of the vaccine go, not just one.
    deleteBuyItemData(vaccineItemNo);
    return true;
  });
}

std::vector<int> Util::getPigAllShipmentType(bool all) {
  // The flag is bound: 1 keeps every shipped pig, 0 only those that earned points.
  return readInts(
      "SELECT DISTINCT bType FROM pig_data WHERE isAlive = 0 AND (? = 1 OR IFNULL(price, 0) <> 0) ORDER BY bType",
      all ? 1 : 0);
}

int Util::getPigShipmentSum(int bType) {
  // Counts the shipped pigs of the breed, including those with price 0; it does not add up prices.
  return GameDb::readInt("SELECT COUNT(*) FROM pig_data WHERE isAlive = 0 AND bType = ?",
                         [bType](DbStatement& s) { s.bind(1, bType); });
}

int Util::getPigMaxPrice(int bType) {
  return GameDb::readInt("SELECT IFNULL(MAX(price), 0) FROM pig_data WHERE isAlive = 0 AND bType = ?",
                         [bType](DbStatement& s) { s.bind(1, bType); });
}
