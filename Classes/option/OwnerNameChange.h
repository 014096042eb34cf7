#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// The owner name request of the settings popup, without the popup.
class OwnerNameChange {
 public:
  // "&ownerNo=..&owner=..", with the owner's token added when it is sent.
  static FormBody body(int ownerNo, const std::string& name);
  // The name is stored (and flushed) before the server answers, marked unsent until the
  // server has taken it: a kill or a failed request leaves it for the next start to send.
  static void storeName(const std::string& name);
  // The server has the stored name.
  static void nameSent();
  // 0 when the settings popup opens again, else the error popup to show.
  static int popupFor(const ServerAnswer& answer);
};
