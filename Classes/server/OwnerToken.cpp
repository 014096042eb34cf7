/*
 * Encodes an owner's key as three lines of text, replaces the file with them in one step, and
 * decodes them again with a verdict on their condition. The calls without a directory work in the
 * writable directory and hand over to their In and From counterparts. Writing goes through encode
 * and writePrivateFile, reading through readFrom and decode, and both sides use checkOf, so its
 * input must stay the same or stored files read as Damaged.
 */
#include "server/OwnerToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/DurableWrites.h"
#include "store/Sha256.h"
#include "store/Util.h"

namespace {

constexpr size_t kCheckLength = 16;

std::string withSlash(const std::string& directory) {
  return (!directory.empty() && directory.back() != '/') ? directory + "/" : directory;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  // A write may take only part of the data or be interrupted by a signal, so the loop goes on from
  // what is done.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename lasts through a power loss only once the directory itself is synced. A failure here is
// ignored, since the new file is already in place.
void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file is created 0600 from the start, so the secret is never
// readable by others, not even for a moment.
bool writePrivateFile(const std::string& directory, const std::string& path, const std::string& data) {
  // The temporary file lies beside the target because rename is atomic only within one file
  // system. A leftover from a killed process is removed first, or O_EXCL would make the open fail.
  const std::string temp = path + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  // The data must be on disk before the rename, or a crash could leave the final name on an empty
  // file.
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  syncDirectory(directory);
  eng::DurableWrites::shared().note("file");
  return true;
}

std::string checkOf(const std::string& token, const std::string& ownerLine) {
  return Sha256::toHex(Sha256::hash("owner_token\n" + token + "\n" + ownerLine)).substr(0, kCheckLength);
}

// Anything but a usable token in the token line is damage, not a token.
bool tokenShaped(const std::string& token) { return OwnerToken::isUsableToken(token); }

// An owner line: digits only, without a leading zero.
bool ownerShaped(const std::string& line) {
  // Nine digits at most keep the number within a 32-bit int: 999999999 fits.
  return !line.empty() && line.size() <= 9 && line[0] != '0' &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string OwnerToken::path() { return eng::FileUtils::shared().getWritablePath() + kFileName; }

OwnerToken::Found OwnerToken::read() { return readFrom(eng::FileUtils::shared().getWritablePath()); }

OwnerToken::Found OwnerToken::readFrom(const std::string& directory) {
  const auto text = eng::FileUtils::readWholeFile(withSlash(directory) + kFileName);
  if (!text) return {};
  return decode(*text);
}

std::string OwnerToken::load() { return loadFrom(eng::FileUtils::shared().getWritablePath()); }

std::string OwnerToken::loadFrom(const std::string& directory) {
  const Found found = readFrom(directory);
  return found.state == State::Sound || found.state == State::Unchecked ? found.key.token : std::string();
}

bool OwnerToken::store(const OwnerKey& key) { return storeIn(eng::FileUtils::shared().getWritablePath(), key); }

bool OwnerToken::storeIn(const std::string& directory, const OwnerKey& key) {
  const std::string dir = withSlash(directory);
  if (writePrivateFile(dir, dir + kFileName, encode(key))) return true;
  eng::log("cannot store owner token: %s", std::strerror(errno));
  return false;
}

bool OwnerToken::isUsableToken(const std::string& token) {
  // An empty token passes. Newlines fail, so a token cannot break the file's line layout.
  return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string OwnerToken::encode(const OwnerKey& key) {
  // A negative number is written as 0, the mark for an unknown owner.
  const std::string owner = std::to_string(std::max(key.ownerNo, 0));
  return key.token + "\n" + owner + "\n" + checkOf(key.token, owner) + "\n";
}

OwnerToken::Found OwnerToken::decode(const std::string& text) {
  const Found damaged{State::Damaged, {}};
  // Every line ends with a newline: anything else was cut short.
  if (text.empty() || text.back() != '\n') return damaged;
  const std::vector<std::string> lines = Util::split(text, '\n');
  if (lines.size() == 3) {
    const std::string& owner = lines[1];
    if (lines[2] != checkOf(lines[0], owner) || !tokenShaped(lines[0])) return damaged;
    // A checked file may name owner 0, as a token stored without its number does; the two-line
    // form below must name a real owner and hold a token.
    if (owner != "0" && !ownerShaped(owner)) return damaged;
    return {State::Sound, {Util::leadingInt(owner), lines[0]}};
  }
  // An earlier build's file: the token and its owner, without the check.
  if (lines.size() != 2 || lines[0].empty() || !tokenShaped(lines[0]) || !ownerShaped(lines[1])) return damaged;
  return {State::Unchecked, {Util::leadingInt(lines[1]), lines[0]}};
}
