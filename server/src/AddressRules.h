#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The fields of the prize address form and what each may hold.
namespace address_rules {

struct Field {
    const char* name; // the form field
    const char* ja;
    const char* en;
    std::size_t maxChars;
    bool multiLine;
};

// Name, postal code, address, phone, in the order the form shows them.
const std::array<Field, 4>& fields();

enum class Fault { None, Missing, TooLong, BadCharacter };

// Blank-only counts as missing; the address alone may run over several lines; the
// postal code and the phone number take their own few characters only.
Fault check(const Field& field, std::string_view value);

} // namespace address_rules
