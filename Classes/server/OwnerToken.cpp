#include "server/OwnerToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/DurableWrites.h"

namespace {

std::string withSlash(const std::string& directory) {
  return (!directory.empty() && directory.back() != '/') ? directory + "/" : directory;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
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

void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file is created 0600 from the start, so the secret is never
// readable by others, not even for a moment.
bool writePrivateFile(const std::string& directory, const std::string& path, const std::string& data) {
  const std::string temp = path + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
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

}  // namespace

std::string OwnerToken::path() { return eng::FileUtils::shared().getWritablePath() + kFileName; }

std::string OwnerToken::load() { return loadFrom(eng::FileUtils::shared().getWritablePath()); }

bool OwnerToken::store(const std::string& token, int ownerNo) {
  return storeIn(eng::FileUtils::shared().getWritablePath(), token, ownerNo);
}

int OwnerToken::ownerNo() {
  const auto text = eng::FileUtils::readWholeFile(path());
  if (!text) return 0;
  const size_t end = text->find('\n');
  return end == std::string::npos ? 0 : std::max(std::atoi(text->c_str() + end + 1), 0);
}

std::string OwnerToken::loadFrom(const std::string& directory) {
  const auto text = eng::FileUtils::readWholeFile(withSlash(directory) + kFileName);
  if (!text) return {};
  return text->substr(0, text->find('\n'));
}

bool OwnerToken::storeIn(const std::string& directory, const std::string& token, int ownerNo) {
  const std::string dir = withSlash(directory);
  const std::string text = ownerNo > 0 ? token + "\n" + std::to_string(ownerNo) + "\n" : token;
  if (writePrivateFile(dir, dir + kFileName, text)) return true;
  eng::log("cannot store owner token: %s", std::strerror(errno));
  return false;
}
