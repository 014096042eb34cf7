#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "store/GameDb.h"

namespace {

const char* baseName(Util::MasterFile file) {
  switch (file) {
    case Util::MasterFile::Breeds: return "pig_kinds";
    case Util::MasterFile::FoodKinds: return "food_kinds";
    case Util::MasterFile::ItemKinds: return "item_kinds";
    case Util::MasterFile::Guide: return "about_game";
    case Util::MasterFile::Tutorial: return "tutorial";
  }
  return "";
}

// Reads the file of the language, logging which language it chose.
std::optional<std::string> readMasterFile(Util::MasterFile file, int language) {
  eng::log(Util::isJapanese(language) ? "in japanese" : "in english");
  const std::string name = Util::masterFileName(file, language);
  std::optional<std::string> text = eng::FileUtils::shared().getDataFromFile(name);
  if (!text) eng::log("cannot read data file %s", name.c_str());
  return text;
}

void registerLine(Util::MasterFile file, const std::vector<std::string>& fields) {
  switch (file) {
    case Util::MasterFile::Breeds: Util::regAboutData(fields); break;
    case Util::MasterFile::FoodKinds: Util::regFoodData(fields); break;
    case Util::MasterFile::ItemKinds: Util::regItemData(fields); break;
    case Util::MasterFile::Guide: Util::regAboutGameData(fields); break;
    case Util::MasterFile::Tutorial: break;  // never stored
  }
}

}  // namespace

std::string Util::masterFileName(MasterFile file, int language) {
  const char* extension = file == MasterFile::Tutorial ? ".txt" : ".csv";
  return std::string(baseName(file)) + (isJapanese(language) ? "" : "_en") + extension;
}

int Util::importMasterFile(MasterFile file, int language) {
  if (file == MasterFile::Tutorial) return 0;
  const std::optional<std::string> text = readMasterFile(file, language);
  if (!text) return 0;
  const std::vector<std::string> lines = split(*text, '\n');
  // Line 0 is the header. Carriage returns stay in the fields; only the breed
  // file's last field drops them (in regAboutData).
  for (size_t i = 1; i < lines.size(); ++i) registerLine(file, split(lines[i], ','));
  return lines.empty() ? 0 : static_cast<int>(lines.size() - 1);
}

void Util::rebuildMasterData(int language) {
  // One commit for the drops, the creates and every line: a start killed at any
  // moment leaves the old tables whole (or none on a first start), and the next start
  // rebuilds, since the data version is stored only after this returns.
  GameDb::transaction([language](DbConnection&) {
    init_app();
    for (const MasterFile file : {MasterFile::Breeds, MasterFile::FoodKinds, MasterFile::ItemKinds, MasterFile::Guide})
      importMasterFile(file, language);
    return true;
  });
}

std::string Util::getTutorialText(int index, int language) {
  if (index < 0) return {};
  const std::optional<std::string> text = readMasterFile(MasterFile::Tutorial, language);
  if (!text) return {};
  size_t start = 0;
  for (int line = 0; line < index; ++line) {
    const size_t end = text->find('\n', start);
    if (end == std::string::npos) return {};
    start = end + 1;
  }
  if (start >= text->size()) return {};
  const size_t end = text->find('\n', start);
  return text->substr(start, end == std::string::npos ? std::string::npos : end - start);
}
