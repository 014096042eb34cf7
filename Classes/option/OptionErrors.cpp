/*
 * Holds the scene's popup texts and maps the outcome of a request to a popup code.
 */
#include "option/OptionErrors.h"

namespace {

// Takes the texts from the shared connection row but files them under this scene's code 1.
ErrPopRow connectionFailed() {
  const ErrPopRow shared = ErrPopTable::connectionRow();
  return {OptionErrors::kEntryRefused, shared.japanese, shared.english};
}

}  // namespace

const ErrPopTable& OptionErrors::table() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ErrPopTable rows({
      connectionFailed(),
      {kNameEmpty,
       {"オーナー名が未入力", "10文字以内で設定ください"},
       {"Nickname not entered", "Please limit it to 20 letters"}},
      {kNameTooLong,
       {"オーナー名が長すぎます", "10文字以内で設定ください"},
       {"Nickname is too long", "Please limit it to 20 letters"}},
      {kNameForbidden,
       {"オーナー名エラー", "記号は使わないでください"},
       {"Nickname Error", "Please avoid punctuation marks"}},
  });
  return rows;
}

int OptionErrors::codeFor(const ServerAnswer& answer) {
  switch (answer.kind()) {
    case ServerAnswer::Kind::Fields: return 0;
    case ServerAnswer::Kind::Maintenance: return ServerAnswer::kMaintenancePopup;
    case ServerAnswer::Kind::NoConnection:
    case ServerAnswer::Kind::Failed: break;
  }
  return ServerAnswer::kFailedPopup;
}
