// Property names as text: spreadsheet users write "RH", "hm" or " TWB ";
// people who do not know the catalogue yet write "enthalpy" or "dew point".
#pragma once

#include <string>

namespace wetgas::core {

// Copy of text, upper-cased in the classic locale, with white space removed
// at both ends.
std::string trim_name(const char* text);
// Property code of a cleaned name; a text that begins with a decimal digit is
// the number its leading digits spell (saturating at 2147483647); otherwise
// -1 when no name matches.
int property_code_of(const std::string& cleaned);

// A text as the table of common words keys it: lower case in the classic
// locale, '-' and '_' read as spaces, every run of white space one space,
// none at either end ("Dew-Point  temperature" is "dew point temperature").
std::string words_of(const char* text);

// The property of a common word, keyed as words_of gives it ("enthalpy" is
// HM, "dew point" TDEW); -1 for a text that is none of them.
int property_of_words(const std::string& words);

// The property whose catalogue name or common word is nearest to text, read
// as words_of gives it: at most two edits away (a letter inserted, deleted
// or replaced, or two neighbours exchanged) and fewer edits than half the
// letters of the text; the first in the catalogue's order, then the words',
// of the nearest. -1 when none is that near.
int nearest_property(const char* text);

// The common words and their properties, in the order of the table: for the
// reference page and the tests.
struct property_word {
    const char* words;
    int code;
};
const property_word* property_words_begin();
const property_word* property_words_end();

}  // namespace wetgas::core
