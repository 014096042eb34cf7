#pragma once
#include <set>
#include <string>
#include <vector>

namespace hogtest {

// Checks a name the game asks for against the set of names the assets provide.
//
// A plain name must be in the set. A name ending in a suffix only ("_2.png", ".png")
// is a fragment glued to a computed stem and must end at least one name.
// A printf-style format is expanded like this:
//   %d   one decimal number without leading zeros   ("fukidashi%d.png" -> fukidashi1.png ...)
//   %0Nd a decimal number of at least N digits       ("pig%03d_%d.png"  -> pig001_1.png ...)
//   %s   any text                                    ("%s_.png")
//   %%   a percent sign
// The format is turned into a pattern and matched against every provided name. Each
// placeholder's range is the set of values it takes in the matching names, and every
// combination of those values must exist too: a family is checked whole, so drawing
// pig001_1 .. pig001_7 but only pig002_1 reports pig002_2 .. pig002_7 as missing.
// Formats holding %s only need one match, since text has no range to complete.
// Returns a description of each problem; empty when the name is satisfied.
std::vector<std::string> checkName(const std::string& name, const std::set<std::string>& provided);

bool isFormat(const std::string& name);

} // namespace hogtest
