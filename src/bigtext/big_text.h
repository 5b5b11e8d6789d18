#pragma once
// Text drawn in big letters, laid out as figlet lays out one line: each letter at full
// width, moved against the one before it (fitting), or one column further with the
// overlapping characters joined by the font's smushing rules, as the font's header asks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bigtext/figfont.h"

namespace glyph::bigtext {

// Letters that would make a line wider than this are left off.
constexpr size_t kMaxLineWidth = 4096;

// The rows of `text` in big letters, hardblanks shown as blanks; every row has the same
// width. A character the font has no letter for takes the font's letter 0 or nothing.
std::vector<std::u32string> layoutLine(const FigFont& font, std::u32string_view text,
                                       size_t maxWidth = kMaxLineWidth);

// The rows of `text` (code page 437) in big letters, as code page 437 codes (see
// code_page_forms.h for how the font's characters become codes); every row has the
// same width.
std::vector<std::string> renderText(const FigFont& font, std::string_view text);

}  // namespace glyph::bigtext
