#pragma once

#include <string>

#include "store/OwnerKey.h"

// Keeps the owner's key usable: the "owner_token" file first, the game's sealed copy
// in the database (OwnerCopy) when the file is gone, cut short or overwritten. Nothing
// here asks the server for a key: a lost key is never handed out again, so a number
// and a device identifier open nothing. When every copy is gone, or the server
// refuses the key, the player registers again as a new owner and keeps the farm
// (OwnerRegistration::Mode::Again).
class OwnerRecovery {
 public:
  enum class Outcome {
    None,      // no key anywhere: a first start
    Kept,      // the file holds the key
    Restored,  // the file was restored from the copy
    Lost,      // a registered owner without a usable key
  };
  struct Found {
    Outcome outcome = Outcome::None;
    OwnerKey key;  // the key to go on with (Kept, Restored)
  };

  // The key of this device at a start, for the owner the settings name (0: none yet).
  // A whole file wins over the copy and over the settings: it is written first in a
  // registration, so an owner that differs from the settings' is a registration to
  // finish. The copy comes next, then an earlier build's unchecked file. A restored
  // file is written here; the copy is not touched (see keepCopy).
  static Found atStart(int settingsOwnerNo);
  // Writes the copy when it is missing or names another owner (after the database was
  // checked at a start). A copy with another token of the same owner stays until the
  // server has spoken: the file's token may be the one that is wrong.
  static void keepCopy(const OwnerKey& key);
  // The server took the file's token: the copy follows it.
  static void confirmCopy();

  // The token a request carries: the file's, else the copy's (the file restored from
  // it); empty when there is none.
  static std::string currentToken();

  // The server refused the token the file holds. True when the copy holds another key
  // of that owner, now restored to the file (a start tries it); false when the player
  // must register again.
  static bool restoreAfterRefusal(int ownerNo);
};
