/*
 * Gives engine tests a clean shared Director for each case and steps it by a fixed amount of time.
 * The rest makes throwaway input on disk. writeSheet builds a whole sprite sheet out of the two
 * smaller writers: writePngHeader for the texture and writeText for the plist that names its
 * frames.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <fstream>

// The director is reset before the scene is created and run, so nothing from an earlier test is
// still on it when the scene starts.
void EngineFixture::SetUp() {
  eng::Director::shared().reset();
  scene = eng::Scene::create();
  eng::Director::shared().runWithScene(scene);
  eng::EventLog::shared().takeRecent();
}

// The fixture's own reference goes first, so it does not keep the scene alive through the
// director's reset.
void EngineFixture::TearDown() {
  scene.reset();
  eng::Director::shared().reset();
}

// Each step is kStep long, so frames(6) advances 0.1 s; zero or a negative n runs nothing.
void EngineFixture::frames(int n) {
  for (int i = 0; i < n; ++i) eng::Director::shared().mainLoop(kStep);
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so it needs a writable string and not a constant.
  std::string pattern = (std::filesystem::temp_directory_path() / "hog-engine-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  // The error_code overload does not throw on a file system error, which would end the program if
  // it left a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void writePngHeader(const std::string& path, int width, int height) {
  // 8 signature bytes, 4 of length, 4 of type, 13 of data and 4 of checksum make 33; the checksum
  // stays zero.
  unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores numbers with the high byte first: a width of 300 becomes 0, 0, 1, 44.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  // Eight bits per channel, colour type 6 (RGBA).
  bytes[24] = 8;
  bytes[25] = 6;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void writeSheet(const std::string& folder, const std::string& plistName, const std::string& textureName,
                const std::vector<std::string>& frameNames, int size) {
  std::filesystem::create_directories(folder);
  // Three frames of 32 give a 96 x 32 texture, and the third frame's rect below is
  // {{64,0},{32,32}}.
  const int width = size * static_cast<int>(frameNames.size());
  writePngHeader(folder + "/" + textureName, width, size);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  for (size_t i = 0; i < frameNames.size(); ++i) {
    const std::string rect = "{{" + std::to_string(static_cast<int>(i) * size) + ",0},{" + std::to_string(size) + "," +
                             std::to_string(size) + "}}";
    // Names go into the XML unescaped, so they must not contain characters such as & or <.
    xml += "<key>" + frameNames[i] + "</key>\n<dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{" +
           std::to_string(size) + "," + std::to_string(size) + "}</string></dict>\n";
  }
  xml += "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
         textureName + "</string><key>size</key><string>{" + std::to_string(width) + "," + std::to_string(size) +
         "}</string></dict>\n</dict>\n</plist>\n";
  writeText(folder + "/" + plistName, xml);
}
