#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// The owner name request of the settings popup, without the popup.
class OwnerNameChange {
 public:
  // "&ownerNo=..&owner=..", with the owner's token added when it is sent.
  static FormBody body(int ownerNo, const std::string& name);
  // The name is stored (and flushed) before the server answers and stays stored when
  // the request fails: the next name change sends it again.
  static void storeName(const std::string& name);
  // 0 when the settings popup opens again, else the error popup to show.
  static int popupFor(const ServerAnswer& answer);
};
