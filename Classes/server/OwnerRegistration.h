#pragma once

#include <string>

#include "server/FormBody.h"
#include "server/OwnerRecovery.h"
#include "server/ServerAnswer.h"
#include "textrules/NameRule.h"

// The first start's owner registration, without the dialog: the name checks, the
// request body, and what a registration answer stores.
class OwnerRegistration {
 public:
  enum class NameCheck { Ok, Empty, TooLong, Forbidden };

  static constexpr int kJapaneseLimit = 10;
  static constexpr int kEnglishLimit = 20;
  static constexpr int kStartingPoints = 3000;

  // Forbidden: anything the shared name rule refuses in this form (marks, control
  // characters, bytes that are not UTF-8, bidirectional controls, separators).
  static NameCheck check(const std::string& name, bool japanese, NameRule::Form form = NameRule::Form::Registration);
  // The dialog's red prompt text for a refused name; empty for Ok.
  static std::string refusal(NameCheck result, bool japanese);
  static std::string noConnectionText(bool japanese);
  // The dialog's prompt when the owner registers again after its key was lost.
  static std::string againText(bool japanese);

  static FormBody body(const std::string& uuid, const std::string& name);

  // First: a new device. Again: a registered owner whose key is lost or refused
  // becomes a new owner on the server and keeps its farm, points and goods; the old
  // owner is left as it is (nobody can take it over: its key is gone).
  enum class Mode { First, Again };

  struct Outcome {
    enum class Kind { Registered, NoConnection, Popup } kind;
    int popup = 0;
  };
  // Reads the registration answer: on success stores the owner's key (file, then the
  // game's copy) before anything else; a first registration then rebuilds the master
  // tables, stores the starting keys and seals points and pigs, a registration again
  // only names the new owner.
  //
  // The server's answer is "number,token"; a bare "number" (a server that hands out no
  // tokens) still registers: the key is stored as one without a token, and requests go
  // without a token field, as that server expects. Should the server refuse them after
  // all (403), the start offers to register again.
  static Outcome receive(const ServerAnswer& answer, const std::string& name, int engineLanguage,
                         Mode mode = Mode::First);

  // The key at a start (OwnerRecovery::atStart), and a registration the server answered
  // and the device stored the key of but was cut off before the settings were written:
  // the settings follow the key (the starting keys for a first owner, the new number for
  // a registration again).
  static OwnerRecovery::Found resume();

 private:
  static bool startAs(int ownerNo);
  static bool becomeNewOwner(int ownerNo, const std::string& name);
  static bool storeOwner(const ServerAnswer& answer, const std::string& name, int engineLanguage, Mode mode);
};
