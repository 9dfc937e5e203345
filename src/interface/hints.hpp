// Hints for an input value that a call refused: whether it reads as the
// quantity in another unit than the caller's ("101325 looks like Pa" for a
// pressure in bar) or as a percentage where a fraction is taken ("for 10 %
// write 0.1"). The rules live here, once, for every front end.
#pragma once

#include <string>

namespace wetgas::core {

struct unit_hint {
    // The unit the value reads in ("Pa", "hPa", "kPa", "bar", "psi", "K",
    // "°F"), "%" for a fraction given as a percentage; null for none.
    const char* unit = nullptr;
    // The value it then stands for, in the caller's unit.
    double meant = 0.0;
};

// The hint for value, given as an input of quantity `quantity` (a property
// code, or -1 for an input that is no property) whose range is lower..upper
// in the caller's units (those of wetgas_last_failure or wetgas_input_range;
// for an input that is no property, 0..1 marks a fraction).
unit_hint hint_for(int quantity, double lower, double upper, double value, int units);

// The hint as a short sentence of English: "101325 looks like Pa: 1.01325
// bar", "for 10 % write 0.1"; "" for none.
std::string hint_text(const unit_hint& h, int quantity, double value, int units);

}  // namespace wetgas::core
