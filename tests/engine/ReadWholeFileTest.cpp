// A file read whole comes back byte for byte, however big and whatever it holds; what
// cannot be read is no text at all.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/base/FileUtils.h"

using namespace eng;

namespace {

std::string bytes(size_t size) {
  std::string out(size, '\0');
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7919) % 256);
  return out;
}

TEST(ReadWholeFileTest, EveryByteOfFilesOfAnySize) {
  TempDir dir;
  // Around the first read's size and past several doublings of it.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300000}}) {
    SCOPED_TRACE(size);
    const std::string path = (dir.path() / ("f" + std::to_string(size))).string();
    const std::string written = bytes(size);
    std::ofstream(path, std::ios::binary) << written;
    const auto read = FileUtils::readWholeFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
  }
}

TEST(ReadWholeFileTest, WhatCannotBeReadIsNothing) {
  TempDir dir;
  EXPECT_FALSE(FileUtils::readWholeFile((dir.path() / "missing").string()).has_value());
  EXPECT_FALSE(FileUtils::readWholeFile(dir.path().string()).has_value()) << "a folder";
}

}  // namespace
