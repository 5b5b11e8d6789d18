#pragma once
// How a typed prompt answer becomes a text or a number. Nothing means the answer does
// not fit or leaves something after its item, and the prompt asks again.
#include <optional>
#include <string>
#include <string_view>

namespace glyph {

constexpr size_t kMaxAnswer = 255;

// Leading blanks and tabs and trailing blanks are dropped; the item ends at a comma
// unless it is enclosed in double quotes; anything after the item is refused.
std::optional<std::string> parseTextAnswer(std::string_view typed);

// A decimal number with optional sign, point and exponent (E or D); empty is 0. Refused
// when it is not a number, has anything after it, or does not fit in single precision.
std::optional<float> parseNumberAnswer(std::string_view typed);

}  // namespace glyph
