#pragma once
#include <array>
#include <string>
#include <string_view>

// Owner tokens and form tokens: random secrets handed out once, kept only as hashes.
namespace crypto {

std::array<unsigned char, 32> sha256(std::string_view data);
std::string sha256Hex(std::string_view data);
// `bytes` random bytes from the system's generator, as lower-case hex.
std::string randomHex(std::size_t bytes);
// HMAC-SHA256 of `data` under `key`, as lower-case hex.
std::string hmacSha256Hex(std::string_view key, std::string_view data);
// Comparison whose time does not depend on where the texts differ.
bool constantTimeEqual(std::string_view a, std::string_view b);

} // namespace crypto
