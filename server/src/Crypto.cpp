/*
 * Thin helpers over OpenSSL for hashing, keyed hashing, random text and comparison. Digests and
 * random bytes go through toHex, so the text forms hold two lower-case digits a byte. When OpenSSL
 * reports a failure the helpers throw instead of returning a partial result.
 */
#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace crypto {
namespace {

std::string toHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    // The high half of a byte goes first: 0x3a becomes "3a".
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

} // namespace

std::array<unsigned char, 32> sha256(std::string_view data) {
    std::array<unsigned char, 32> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size()) {
        throw std::runtime_error("sha256 failed");
    }
    return digest;
}

std::string sha256Hex(std::string_view data) {
    const auto digest = sha256(data);
    return toHex(digest.data(), digest.size());
}

// The text is twice as long as the count asked for: 16 bytes give 32 characters.
std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("system random generator failed");
    }
    return toHex(buffer.data(), buffer.size());
}

std::string hmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size)) {
        throw std::runtime_error("hmac failed");
    }
    return toHex(digest, size);
}

// Unequal lengths return at once. For equal ones each byte pair is XORed and ORed into diff, which
// ends as 0 only if no pair differed.
bool constantTimeEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace crypto
