// Property names as text: spreadsheet users write "RH", "hm" or " TWB ".
#pragma once

#include <string>

namespace hyx {

// Copy of text, upper-cased in the classic locale, with white space removed
// at both ends.
std::string trim_name(const char* text);
// Property code of a cleaned name; a text that begins with a decimal digit is
// the number its leading digits spell (saturating at 2147483647); otherwise
// -1 when no name matches.
int property_code_of(const std::string& cleaned);

}  // namespace hyx
