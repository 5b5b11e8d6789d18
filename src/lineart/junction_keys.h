#pragma once
// The junction keys: the w/a/s/z/x diamond, lower case for single lines, upper case for
// double lines.
#include <optional>
#include <string_view>

namespace glyph {

// The junction character a key places, or nothing for any other key.
std::optional<char> junctionForKey(std::string_view key);

}  // namespace glyph
