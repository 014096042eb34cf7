// Every picture, sheet, particle and sound name the game can ask for is in the inventory:
// the string literals of the game's own code, and the name list kept beside this test.
#include "Inventory.h"
#include "NameCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace hogtest {
namespace {

struct Reference {
    std::string name;
    std::string where; // file:line
};

// The names a reference may resolve to, by its file extension.
std::set<std::string> candidatesFor(const std::string& name, const Inventory& inv) {
    const auto ends = [&](const char* ext) {
        const std::string e = ext;
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".plist")) {
        std::set<std::string> s = inv.particles;
        for (const auto& [sheet, frames] : inv.sheets) s.insert(sheet);
        return s;
    }
    if (ends(".mp3")) return inv.sounds;
    return inv.pictureNames();
}

std::vector<std::string> problemsOf(const std::vector<Reference>& refs, const Inventory& inv) {
    std::vector<std::string> problems;
    for (const auto& ref : refs) {
        // the audio layer plays "x.wav" for "x.mp3": a .wav in code is checked by its .mp3 name
        std::string name = ref.name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.replace(name.size() - 4, 4, ".mp3");
        for (const auto& p : checkName(name, candidatesFor(name, inv))) problems.push_back(ref.where + ": " + p);
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// String literals naming a picture, sheet or sound, in C++ sources under dir. Only the
// literal's last word counts, so a log line such as "no picture popupD.png" names popupD.png.
std::vector<Reference> codeReferences(const std::filesystem::path& dir) {
    static const std::regex literal(R"re("(?:(?:[^"\\\n]|\\.)*\s)?([^"\s\\]+\.(?:png|plist|mp3|wav))")re");
    std::vector<Reference> refs;
    if (!std::filesystem::exists(dir)) return refs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                refs.push_back(
                    {(*it)[1].str(), entry.path().lexically_relative(dir).string() + ":" + std::to_string(number)});
        }
    }
    return refs;
}

std::vector<Reference> nameListReferences(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::vector<Reference> refs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        if (words >> name) refs.push_back({name, file.filename().string() + ":" + std::to_string(number)});
    }
    return refs;
}

const Inventory& inventory() {
    static const Inventory inv = loadInventory(assetsDir() / "inventory.json");
    return inv;
}

TEST(NameReferences, EveryNameTheGameCodeAsksForIsDrawn) {
    const auto refs = codeReferences(codeDir());
    const auto problems = problemsOf(refs, inventory());
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << refs.size()
                                  << " references in the game's code have no asset:\n"
                                  << joined(problems);
}

TEST(NameReferences, EveryNameOnTheNameListIsDrawn) {
    const auto refs = nameListReferences(nameListFile());
    ASSERT_FALSE(refs.empty());
    const auto problems = problemsOf(refs, inventory());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The scanner itself: a literal in code that names a missing picture is reported with its place.
TEST(NameReferences, AMissingNameInCodeIsReportedWithItsPlace) {
    const auto dir = std::filesystem::temp_directory_path() / "hog_name_scan";
    std::filesystem::create_directories(dir / "farm");
    {
        std::ofstream out(dir / "farm" / "Scene.cpp");
        out << "auto a = Sprite::create(\"bg_main.png\");\n"
               "auto b = Sprite::create(\"bg_moon.png\"); auto c = play(\"click2.mp3\");\n"
               "snprintf(buf, n, \"pig%03d_%d.png\", type, 8);\n";
    }
    Inventory inv;
    inv.images = {"bg_main.png"};
    inv.sheets["pigs.plist"] = {"pig001_1.png", "pig001_2.png"};
    inv.sounds = {"click2.mp3"};
    const auto refs = codeReferences(dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(problemsOf(refs, inv), std::vector<std::string>{"farm/Scene.cpp:2: \"bg_moon.png\" is missing"});
}

} // namespace
} // namespace hogtest
