#pragma once

#include <optional>
#include <string>

// A server field that must be a whole decimal number: optional sign, digits, nothing
// else but surrounding blanks. Anything else (or out of the int range) is nothing.
std::optional<int> wholeNumber(const std::string& field);
