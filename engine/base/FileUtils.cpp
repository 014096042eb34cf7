/*
 * Finds assets in the search folders and reads and writes whole files through POSIX calls. Lookups
 * give a path or an empty string, and getDataFromFile builds on them. Writing goes through a
 * temporary file that replaces the target only once its contents are synced, and a completed write
 * is reported to DurableWrites.
 */
#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/storage/DurableWrites.h"

namespace eng {
namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = dir.empty() ? "." : dir; }

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) { searchPaths_ = folders; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  // With an error code passed in, a path that can't be examined counts as absent instead of
  // throwing.
  std::error_code ec;
  if (fs::path(name).is_absolute()) return fs::is_regular_file(name, ec) ? name : "";
  // The first folder that has the file wins, so the order of the search paths decides between
  // files of the same name.
  for (const std::string& folder : searchPaths_) {
    const fs::path candidate = fs::path(assetRoot_) / folder / name;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  const fs::path atRoot = fs::path(assetRoot_) / name;
  return fs::is_regular_file(atRoot, ec) ? atRoot.string() : "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

void FileUtils::setWritablePath(const std::string& dir) {
  std::string path = dir.empty() ? "." : dir;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (path.back() != '/') path.push_back('/');
  writablePath_ = path;
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Read in as few calls as the file's size allows: a browser's file system answers each
  // call from JavaScript, and the sheets are read before the first frame.
  struct stat info {};
  // The size is only a hint: when it is unknown or 0, reading starts with a 4096-byte buffer and
  // still goes on to the end of the file.
  const size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  // The spare byte leaves room for the read that reports the end. A 10000-byte file gets 10001
  // bytes, so the second read returns 0 without the buffer growing.
  std::string data(std::max<size_t>(expected + 1, 4096), '\0');
  size_t got = 0;
  for (;;) {
    // Reached when the file holds more than the size promised. A read into zero bytes would return
    // 0 and look like the end.
    if (got == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

namespace {

bool writeAll(int fd, const std::string& contents) {
  size_t written = 0;
  while (written < contents.size()) {
    // A write may take only part of the data, so each round continues after the bytes already
    // accepted.
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// A rename changes the directory, not the file, so the directory needs its own sync for the new
// name to survive a power loss.
void syncDirectoryOf(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) {
  // The temporary file sits beside the target because rename can't cross file systems.
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    log("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  // The contents must reach the disk before the rename; otherwise a power loss could leave the
  // target's name on an incomplete file.
  const bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    log("cannot write %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  syncDirectoryOf(path);
  // Noted after the rename, when the new contents are already in place under the final name.
  DurableWrites::shared().note("file");
  return true;
}

}  // namespace eng
