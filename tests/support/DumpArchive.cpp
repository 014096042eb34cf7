/*
 * Writes scene dumps into one folder per test, whether they come from this process or from a
 * finished run of the game. Both ways in share one running number, so the file names sort in the
 * order the dumps were kept.
 */
#include "DumpArchive.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace dumparchive {
namespace {

std::filesystem::path testFolder() {
  const char* root = std::getenv("HOG_DUMP_ARCHIVE");
  if (root == nullptr || *root == '\0') return {};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
  std::string safe = test;
  // Names of parameterised tests contain slashes, which would otherwise create nested folders.
  std::replace(safe.begin(), safe.end(), '/', '_');
  return std::filesystem::path(root) / safe;
}

// Dumps are numbered in the order taken; a process runs one test.
int nextNumber() {
  static int taken = 0;
  return ++taken;
}

void write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(folder);
  char number[16];
  // Padding to three digits keeps 10 after 9 in a name sort, and the number stops two dumps of the
  // same name from overwriting each other.
  std::snprintf(number, sizeof number, "%03d-", nextNumber());
  std::ofstream(folder / (number + name)) << text;
}

}  // namespace

void keep(const nlohmann::json& dump, const std::string& name) {
  const auto folder = testFolder();
  if (folder.empty()) return;
  write(folder, name + ".json", dump.dump(1));
}

void keepFolder(const std::filesystem::path& from) {
  const auto folder = testFolder();
  if (folder.empty()) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.path().extension() == ".json" && entry.path().filename() != "answers.json") files.push_back(entry.path());
  // A directory iterator gives no fixed order, so the files are sorted before they get their
  // numbers.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(folder, file.filename().string(), text);
  }
}

}  // namespace dumparchive
