/*
 * Reads the stored device identifier, or makes a random UUID and stores it. A stored text that
 * fails isWellFormed() is moved aside and then treated as if there were none. A new identifier is
 * returned only after its write reports success, so callers are not given one that the next start
 * would replace.
 */
#include "platform/DeviceId.h"

#include <sys/random.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace platform {

namespace {

constexpr size_t kBytes = 16;
constexpr size_t kTextLength = 36;

// getentropy: the kernel's generator on Linux, the browser's crypto on the web stage.
bool fillFromGetentropy(std::array<unsigned char, kBytes>& bytes) {
  return getentropy(bytes.data(), bytes.size()) == 0;
}

bool fillFromUrandom(std::array<unsigned char, kBytes>& bytes) {
  std::ifstream source("/dev/urandom", std::ios::binary);
  source.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read counts as failure, and so does a file that did not open, where the count is 0.
  return source.gcount() == static_cast<std::streamsize>(bytes.size());
}

std::string format(const std::array<unsigned char, kBytes>& bytes) {
  std::string text;
  char pair[3];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The dashes make groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4 dashes give kTextLength,
    // 36.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

std::string trimLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void keepAside(const std::string& path) {
  std::error_code error;
  std::filesystem::rename(path, path + ".broken", error);
  if (error) eng::log("device_id: could not keep the damaged file aside: %s", error.message().c_str());
}

}  // namespace

std::optional<std::string> DeviceId::makeRandom() {
  std::array<unsigned char, kBytes> bytes{};
  if (!fillFromGetentropy(bytes) && !fillFromUrandom(bytes)) {
    eng::log("device_id: no random source could be read");
    return std::nullopt;
  }
  // The low four bits stay random: 0xab becomes 0x4b.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  // Only the top two bits are fixed: 0xff becomes 0xbf and 0x00 becomes 0x80.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return format(bytes);
}

// Checks the shape only, so uppercase digits and other UUID versions pass.
bool DeviceId::isWellFormed(const std::string& text) {
  if (text.size() != kTextLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // These are positions in the text, not byte indexes as in format(): byte 6 comes after 12
    // digits and one dash, so its dash is at 13.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::optional<std::string> DeviceId::loadOrCreate(const std::string& directory) {
  const std::string path = (std::filesystem::path(directory) / kFileName).string();
  if (const auto stored = eng::FileUtils::readWholeFile(path)) {
    // The file is written with a newline at its end, which would make the length 37 and fail the
    // check.
    const std::string text = trimLineEnd(*stored);
    if (isWellFormed(text)) return text;
    eng::log("device_id: %s is damaged; making a new identifier", path.c_str());
    keepAside(path);
  }
  auto made = makeRandom();
  if (!made) return std::nullopt;
  if (!eng::FileUtils::writeFileAtomically(path, *made + "\n")) {
    eng::log("device_id: could not write %s", path.c_str());
    return std::nullopt;
  }
  return made;
}

}  // namespace platform
