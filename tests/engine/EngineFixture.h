#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

// A fresh director with a running scene, and frames of exactly 1/60 s.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;
  void frames(int n);
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  template <typename T = eng::Node>
  std::shared_ptr<T> add(std::shared_ptr<T> node, int z = 0, int tag = -1) {
    scene->addChild(node, z, tag);
    return node;
  }

  std::shared_ptr<eng::Scene> scene;
};

// A scratch folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes a PNG header that says w x h (all the engine ever reads).
void writePngHeader(const std::string& path, int width, int height);
void writeText(const std::string& path, const std::string& text);
// A sprite sheet of square frames in a row, each `size` pixels.
void writeSheet(const std::string& folder, const std::string& plistName, const std::string& textureName,
                const std::vector<std::string>& frameNames, int size);
