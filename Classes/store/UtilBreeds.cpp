/*
 * Fills and queries pig_about, the table of breeds. Lines of the breed file arrive already split
 * at regAboutData, which turns their text into typed columns; the getters then read whole breeds
 * through one shared column list, or bare breed numbers through breedNumbers. The number queries
 * filter on what the import stored, above all on arrival_place being NULL or set, so import and
 * queries must change together.
 */
#include "engine/base/Log.h"
#include "store/GameDb.h"

namespace {

// readBreed picks these columns by position, so a column added or moved here must be moved there
// too. pNo stands last so that a reader can leave it out.
constexpr const char* kBreedColumns =
    "SELECT name, eatable, eatable_time, food, food_comp, isExer, arrival_comment, zukan_comment, rare, "
    "maxPrice, minPrice, no_young, lifeSpan, pNo FROM pig_about ";

BreedRow readBreed(const DbStatement& s, bool withNumber) {
  BreedRow breed;
  breed.name = s.textAt(0);
  breed.eatable = s.textAt(1);
  breed.eatable_time = s.intAt(2);
  breed.food = s.intAt(3);
  breed.food_comp = s.intAt(4);
  breed.isExer = s.intAt(5);
  breed.arrival_comment = s.textAt(6);
  breed.zukan_comment = s.textAt(7);
  breed.rare = s.intAt(8);
  breed.maxPrice = s.intAt(9);
  breed.minPrice = s.intAt(10);
  breed.no_young = s.textAt(11);
  breed.lifeSpan = s.intAt(12);
  if (withNumber) breed.pNo = s.intAt(13);
  return breed;
}

// Hands out a reference, so the fallback has to be a static string that outlives the call. A line
// that is too short thus gives empty texts, and zeros through number().
const std::string& field(const std::vector<std::string>& fields, size_t index) {
  static const std::string empty;
  return index < fields.size() ? fields[index] : empty;
}

int number(const std::vector<std::string>& fields, size_t index) { return Util::leadingInt(field(fields, index)); }

template <typename Bind>
std::vector<int> breedNumbers(const char* sql, Bind bind) {
  return GameDb::readAll<int>(sql, bind, [](const DbStatement& s) { return s.intAt(0); });
}

}  // namespace

void Util::regAboutData(const std::vector<std::string>& fields) {
  const int pNo = number(fields, 0);
  if (pNo == 0) return;  // the header line and blank lines
  // This is the last field of the line, so a file with CRLF endings leaves a carriage return on
  // it. Kept, it would make an empty place look filled, and the breed would drop out of the
  // queries that ask for arrival_place IS NULL.
  const std::string place = removeCR(field(fields, 14));
  const bool done = GameDb::write(
      "INSERT INTO pig_about (pNo, name, eatable, food_comp, food, eatable_time, isExer, arrival_comment, rare, "
      "zukan_comment, maxPrice, minPrice, no_young, lifeSpan, arrival_place) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      [&](DbStatement& s) {
        // Placeholder n takes field n - 1: food_comp is placeholder 4 and field 3. This is the
        // order of the file, which differs from that of kBreedColumns.
        s.bind(1, pNo).bind(2, field(fields, 1)).bind(3, field(fields, 2)).bind(4, number(fields, 3));
        s.bind(5, number(fields, 4)).bind(6, number(fields, 5)).bind(7, number(fields, 6));
        s.bind(8, field(fields, 7)).bind(9, number(fields, 8)).bind(10, field(fields, 9));
        s.bind(11, number(fields, 10)).bind(12, number(fields, 11)).bind(13, field(fields, 12));
        s.bind(14, number(fields, 13));
        if (place.empty())
          s.bindNull(15);
        else
          s.bind(15, place);
      });
  if (done) eng::log("insert best => %d", pNo);
}

std::optional<BreedRow> Util::getAbout(int pNo) {
  static const std::string sql = std::string(kBreedColumns) + "WHERE pNo = ?";
  return GameDb::readOne<BreedRow>(
      sql.c_str(), [pNo](DbStatement& s) { s.bind(1, pNo); }, [](const DbStatement& s) { return readBreed(s, false); });
}

std::vector<BreedRow> Util::getAboutAllData() {
  static const std::string sql = std::string(kBreedColumns) + "ORDER BY no";
  return GameDb::readAll<BreedRow>(sql.c_str(), GameDb::noValues,
                                   [](const DbStatement& s) { return readBreed(s, true); });
}

std::vector<int> Util::getAboutAllNoForCheck() {
  return breedNumbers("SELECT pNo FROM pig_about WHERE pNo <> 0 ORDER BY no", GameDb::noValues);
}

// Flags are bound as 0 or 1; "(?2 = 1 OR ...)" lets one statement serve both cases.
std::vector<int> Util::getAboutAllNo(int rare, bool withGrazing) {
  // A NULL isExer counts as 0 here; compared directly, NULL <> 1 would not be true and the breed
  // would be lost.
  const std::vector<int> numbers = breedNumbers(
      "SELECT pNo FROM pig_about WHERE rare = ?1 AND arrival_place IS NULL AND pNo <> 0 "
      "AND (?2 = 1 OR IFNULL(isExer, 0) <> 1) ORDER BY no",
      [&](DbStatement& s) { s.bind(1, rare).bind(2, withGrazing ? 1 : 0); });
  eng::log("rere: %d /aboutArr -> %d", rare, static_cast<int>(numbers.size()));
  return numbers;
}

// The food condition selects one side or the other, not a wider set: true gives only breeds with a
// text in eatable, false only those without one.
std::vector<int> Util::getAboutSelectNo(int rare, bool withFoodCondition, bool withGrazing) {
  return breedNumbers(
      "SELECT pNo FROM pig_about WHERE rare = ?1 AND arrival_place IS NULL "
      "AND (?2 = 1 OR IFNULL(isExer, 0) <> 1) AND ((IFNULL(eatable, '') <> '') = (?3 = 1)) ORDER BY no",
      [&](DbStatement& s) { s.bind(1, rare).bind(2, withGrazing ? 1 : 0).bind(3, withFoodCondition ? 1 : 0); });
}

// Without specials only numbers below 100 pass, so 99 is listed and 100 is not. With specials both
// are listed, but 904 is left out in either case.
std::vector<int> Util::getAboutHuntRarePigNo(const std::string& place, bool withGrazing, bool withSpecials) {
  return breedNumbers(
      "SELECT pNo FROM pig_about WHERE arrival_place = ?1 AND pNo <> 0 "
      "AND (?2 = 1 OR IFNULL(isExer, 0) <> 1) AND ((?3 = 1 AND pNo <> 904) OR (?3 = 0 AND pNo < 100)) ORDER BY no",
      [&](DbStatement& s) { s.bind(1, place).bind(2, withGrazing ? 1 : 0).bind(3, withSpecials ? 1 : 0); });
}
