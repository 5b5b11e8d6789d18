#pragma once
// BIN files: the PC text buffer as it is, a character byte and an attribute byte for
// every cell, row after row, then a SAUCE record that gives the width.
#include <string>
#include <string_view>

#include "design/design.h"
#include "files/art_canvas.h"
#include "files/sauce.h"

namespace glyph {

// The font name every file this program writes gives in its SAUCE record.
inline constexpr const char* kSauceFontName = "IBM VGA";

// The design's cells as the PC text buffer holds them: each row's character and attribute
// byte pairs, 3,840 bytes.
std::string textBufferBytes(const Design& design);

// The 3,840 bytes of the design's 24 rows of 80 pairs, then its SAUCE record (binary
// text, 80 columns, the bright-background flag, the font name).
std::string binaryTextBytes(const Design& design, const SauceText& text = {});

// The cells of a BIN file: as wide as its SAUCE record says (80 columns without one), as
// many rows as its pairs fill.
ArtRead readBinaryText(std::string_view bytes);

}  // namespace glyph
