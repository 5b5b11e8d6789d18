#pragma once
// Single-precision numbers as the program-code output shows its line numbers.
#include <string>

namespace glyph {

// A sign position (blank or "-"), then the magnitude rounded half up to 7 significant
// digits without trailing zeros, in plain form when it fits in 7 digits, otherwise in
// exponent form ("1E+07", "1.234568E+07", "1E-08").
std::string formatNumber(float value);

}  // namespace glyph
