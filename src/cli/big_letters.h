#pragma once
// The command line's big letters: the font a --big-font value names, and the rows of a
// text of one or more lines drawn in it.
#include <string>
#include <string_view>
#include <vector>

#include "bigtext/figfont.h"

namespace glyph::cli {

// The font FIGlet uses when none is named.
constexpr const char* kDefaultBigFont = "standard";

// The font `given` names: a font of that name in `folders`, else the font file of that
// path. Throws bigtext::FontError saying why there is none, or why it cannot be used (it
// draws with characters code page 437 cannot show).
bigtext::FigFont bigLettersFont(const std::string& given, const std::vector<std::string>& folders);

// The rows of `text` (code page 437 lines, each ended by a line feed or the end of the
// text) in big letters, the lines' rows one after the other; nothing for a text that
// draws nothing at all.
std::vector<std::string> bigLetterRows(const bigtext::FigFont& font, std::string_view text);

}  // namespace glyph::cli
