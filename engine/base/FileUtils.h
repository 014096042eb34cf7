#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Packaged assets and the writable directory. Asset names are looked up in each
// search folder (relative to the asset root) in order, then in the root itself.
class FileUtils {
 public:
  static FileUtils& shared();

  void setAssetRoot(const std::string& dir);
  const std::string& assetRoot() const { return assetRoot_; }
  void setSearchPaths(const std::vector<std::string>& folders);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // Full path of an asset, or "" when no search folder has it. Absolute paths pass through if they exist.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // Whole file by asset name or absolute path; nothing when it cannot be read.
  std::optional<std::string> getDataFromFile(const std::string& name) const;

  // The application's writable directory, always ending with "/". Created when set.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }

  // Writes a file in full or not at all: temporary file, sync, rename, sync directory.
  static bool writeFileAtomically(const std::string& path, const std::string& contents);
  static std::optional<std::string> readWholeFile(const std::string& path);

 private:
  std::string assetRoot_ = ".";
  std::vector<std::string> searchPaths_;
  std::string writablePath_ = "./";
};

}  // namespace eng
