/*
 * Makes a name change survive a failed request: storeName saves the name as unsent, body builds
 * the request for it, and nameSent clears the mark.
 */
#include "option/OwnerNameChange.h"

#include "option/OptionErrors.h"
#include "store/SettingsKeys.h"

FormBody OwnerNameChange::body(int ownerNo, const std::string& name) {
  FormBody body;
  body.addOwner("ownerNo", ownerNo).add("owner", name);
  return body;
}

void OwnerNameChange::storeName(const std::string& name) {
  Settings::set(SettingsKeys::owner, name);
  Settings::set(SettingsKeys::ownerNameUnsent, true);
  // One flush writes the name and its mark together.
  eng::SettingsStore::shared().flush();
}

void OwnerNameChange::nameSent() {
  Settings::set(SettingsKeys::ownerNameUnsent, false);
  eng::SettingsStore::shared().flush();
}

// What the page answers besides the maintenance text is not read.
int OwnerNameChange::popupFor(const ServerAnswer& answer) { return OptionErrors::codeFor(answer); }
