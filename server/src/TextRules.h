#pragma once
#include <string>
#include <string_view>
#include <vector>

// The client's own text rules, applied by the server the same way.
namespace text_rules {

// Cut at each delimiter; a delimiter at the very end adds no field; "" gives no fields.
std::vector<std::string> split(std::string_view text, char delimiter);
// UTF-8 characters counted by their lead bytes; a leading byte-order mark is not counted.
std::size_t strlenUtf8(std::string_view text);
// Leading decimal digits (blanks skipped, optional sign); 0 when there are none.
long long leadingNumber(std::string_view text);
// Owner names: not empty, at most 20 characters, and nothing the game's own name rule
// (NameRule) refuses, in the form of the request that carries it.
enum class NameCheck { Registration, NameChange };
// Gives the refusal reason, or an empty text when fine.
std::string ownerNameProblem(std::string_view name, NameCheck check);

} // namespace text_rules
