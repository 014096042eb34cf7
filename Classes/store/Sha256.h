/*
 * Declares a SHA-256 hasher fed in pieces, with one-call forms for hash and HMAC.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

// SHA-256 and HMAC-SHA-256, enough for the tamper seal.
class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;

  Sha256();
  void update(const void* data, size_t size);
  void update(const std::string& text) { update(text.data(), text.size()); }
  // Call once, after the last update; the object cannot take another message.
  Digest finish();

  static Digest hash(const std::string& text);
  static Digest hmac(const std::string& key, const std::string& message);
  static std::string toHex(const Digest& digest);

 private:
  void compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  // Bytes waiting in buffer_, 0 to 63 between calls.
  size_t buffered_ = 0;
  uint64_t totalBytes_ = 0;
};
