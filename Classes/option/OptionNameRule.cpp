/*
 * Maps each verdict of the registration's name check to the error popup code that pushBtn shows;
 * Ok breaks out to the 0 that lets the name go.
 */
#include "option/OptionNameRule.h"

#include "option/OptionErrors.h"
#include "server/OwnerRegistration.h"

int OptionNameRule::errorCode(const std::string& name, bool japanese) {
  using Check = OwnerRegistration::NameCheck;
  switch (OwnerRegistration::check(name, japanese, NameRule::Form::NameChange)) {
    case Check::Empty: return OptionErrors::kNameEmpty;
    case Check::TooLong: return OptionErrors::kNameTooLong;
    case Check::Forbidden: return OptionErrors::kNameForbidden;
    case Check::Ok: break;
  }
  return 0;
}
