#pragma once

#include <string>

#include "server/FormBody.h"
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
  static NameCheck check(const std::string& name, bool japanese,
                         NameRule::Form form = NameRule::Form::Registration);
  // The dialog's red prompt text for a refused name; empty for Ok.
  static std::string refusal(NameCheck result, bool japanese);
  static std::string noConnectionText(bool japanese);

  static FormBody body(const std::string& uuid, const std::string& name);

  struct Outcome {
    enum class Kind { Registered, NoConnection, Popup } kind;
    int popup = 0;
  };
  // Reads the registration answer: on success rebuilds the master tables, stores the
  // owner, its token and the starting keys, and seals points and pigs.
  static Outcome receive(const ServerAnswer& answer, const std::string& name, int engineLanguage);

  // A registration the server answered and the device stored the token of, cut off
  // before the settings were written: stores the owner and the starting keys. True when
  // there was one to finish.
  static bool resume();

 private:
  static bool startAs(int ownerNo);
  static bool storeOwner(const ServerAnswer& answer, const std::string& name, int engineLanguage);
};
