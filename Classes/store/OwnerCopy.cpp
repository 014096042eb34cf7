/*
 * Seals the owner's token for one device and keeps the sealed text in a single database row.
 * Sealing derives an IV from owner number and token, then XORs the token with a keyed stream.
 * Opening undoes the XOR, seals the result again and accepts it only if both texts agree. Reading
 * and storing wrap these two steps in database access, and the device identifier in the key ties
 * the row to the device.
 */
#include "store/OwnerCopy.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "store/GameDb.h"
#include "store/Sha256.h"
#include "store/TamperCheck.h"

#ifndef HOG_TAMPER_KEY
#error "HOG_TAMPER_KEY must be set by the build (CMake cache variable HOG_TAMPER_KEY)"
#endif

namespace {

// Leads each sealed text. Opening refuses another prefix, so changing this makes rows already
// stored read as absent.
constexpr const char* kVersion = "v1";
// The IV is kept as the hex text of a 32-byte digest, two digits a byte.
constexpr size_t kIvHex = 64;

std::string keyMessage(int ownerNo, const std::string& token) {
  return "owner=" + std::to_string(ownerNo) + "\ntoken=" + token;
}

// The token XORed with HMAC(key, iv || block number), block by block.
std::string xorStream(const std::string& key, const std::string& iv, const std::string& data) {
  // XOR undoes itself, so the same call with the same key and IV both hides and recovers the data.
  std::string out = data;
  for (size_t at = 0, block = 0; at < out.size(); ++block) {
    // The block number gives each 32-byte stretch its own pad: 40 bytes use all of block 0 and 8
    // bytes of block 1.
    const Sha256::Digest pad = Sha256::hmac(key, iv + ":" + std::to_string(block));
    for (size_t i = 0; i < pad.size() && at < out.size(); ++i, ++at)
      out[at] = static_cast<char>(static_cast<uint8_t>(out[at]) ^ pad[i]);
  }
  return out;
}

std::string toHex(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    // The cast to unsigned matters where char is signed: a byte above 0x7F would otherwise give a
    // negative index.
    out += kHex[static_cast<uint8_t>(c) >> 4];
    out += kHex[static_cast<uint8_t>(c) & 0x0F];
  }
  return out;
}

// Accepts lower-case digits only, the form toHex writes; -1 marks everything else.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns two digits into one byte, "4f" into 4 * 16 + 15 = 79. An odd length or a foreign character
// yields nothing.
std::optional<std::string> fromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexValue(hex[i]);
    const int low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// Compares without stopping at the first difference.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  uint8_t diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<uint8_t>(a[i] ^ b[i]);
  return diff == 0;
}

bool copyTableExists() {
  return GameDb::readInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'owner_copy'",
                         GameDb::noValues) > 0;
}

}  // namespace

OwnerCopy::OwnerCopy(const std::string& deviceId) : key_(std::string(HOG_TAMPER_KEY) + "\n" + deviceId) {}

OwnerCopy OwnerCopy::forThisDevice() { return OwnerCopy(TamperCheck::deviceIdentifier()); }

// Derives a separate 32-byte key for each purpose, so the IV and the stream never use the same
// one.
std::string OwnerCopy::keyFor(const char* purpose) const {
  const Sha256::Digest key = Sha256::hmac(key_, purpose);
  return std::string(key.begin(), key.end());
}

std::string OwnerCopy::seal(const OwnerKey& key) const {
  // No random part goes in: the same owner and token must always seal to the same text, because
  // open compares a fresh seal with the stored one.
  const std::string iv = Sha256::toHex(Sha256::hmac(keyFor("owner copy iv"), keyMessage(key.ownerNo, key.token)));
  return std::string(kVersion) + ":" + iv + ":" + toHex(xorStream(keyFor("owner copy stream"), iv, key.token));
}

std::optional<OwnerKey> OwnerCopy::open(int ownerNo, const std::string& sealed) const {
  const std::string head = std::string(kVersion) + ":";
  // The shortest text accepted has 3 + 64 + 1 = 68 characters, so the index of the second colon is
  // in range once the size test has passed.
  if (ownerNo <= 0 || sealed.size() < head.size() + kIvHex + 1 || sealed.compare(0, head.size(), head) != 0 ||
      sealed[head.size() + kIvHex] != ':')
    return std::nullopt;
  const std::string iv = sealed.substr(head.size(), kIvHex);
  const auto cipher = fromHex(sealed.substr(head.size() + kIvHex + 1));
  if (!cipher) return std::nullopt;
  const OwnerKey key{ownerNo, xorStream(keyFor("owner copy stream"), iv, *cipher)};
  // A changed IV, cipher digit or owner number leads to a different seal here, which is what
  // rejects the row.
  if (!sameText(seal(key), sealed)) return std::nullopt;
  return key;
}

std::optional<OwnerKey> OwnerCopy::read() const {
  if (!copyTableExists()) return std::nullopt;
  struct Row {
    int ownerNo;
    std::string sealed;
  };
  const auto row = GameDb::readOne<Row>("SELECT owner_no, sealed FROM owner_copy WHERE no = 1", GameDb::noValues,
                                        [](const DbStatement& s) {
                                          return Row{s.intAt(0), s.textAt(1)};
                                        });
  if (!row) return std::nullopt;
  const auto key = open(row->ownerNo, row->sealed);
  if (!key) eng::log("owner copy does not open on this device");
  return key;
}

bool OwnerCopy::store(const OwnerKey& key) const {
  const std::string sealed = seal(key);
  return GameDb::transaction([&](DbConnection&) {
    // The table must exist before the insert, and a failed create skips it. The fixed number 1
    // makes each insert replace the previous copy.
    return GameDb::write(
               "CREATE TABLE IF NOT EXISTS owner_copy (no INTEGER PRIMARY KEY, owner_no INTEGER, sealed text)",
               GameDb::noValues) &&
           GameDb::write("INSERT OR REPLACE INTO owner_copy (no, owner_no, sealed) VALUES (1, ?, ?)",
                         [&](DbStatement& s) {
                           s.bind(1, key.ownerNo);
                           s.bind(2, sealed);
                         });
  });
}
