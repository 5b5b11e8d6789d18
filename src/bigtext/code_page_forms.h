#pragma once
// The code page 437 form of a character drawn in a FIGlet or TOIlet font. Most fonts draw
// in ASCII, and several TOIlet fonts in the block and line characters code page 437 has;
// for the rest (heavy and dashed lines, rounded corners, eighth and quarter blocks) one
// table gives the nearest code page 437 character:
//   - box drawing (U+2500..U+257F): every arm keeps its direction, heavy arms become
//     double, light ones single; dashed lines become solid, rounded corners square; where
//     code page 437 has no character for the arms, an axis whose two arms differ in
//     weight is double throughout, and a lone half line is the whole line of its axis;
//     the diagonals ╱ ╲ ╳ become / \ X;
//   - block elements (U+2580..U+259F): lower eighths up to five eighths become ▄, six and
//     seven eighths █; left eighths up to three eighths ▌, from five eighths on █ (▋: ▌);
//     the upper and right eighths ▔ ▕ become ▀ ▐; a single quadrant becomes the half
//     block of its row (▘ ▝: ▀, ▖ ▗: ▄), three quadrants █, two diagonal quadrants ▒.
// The three code page 437 glyphs a screen file cannot keep everywhere are replaced too:
// ◙ (code 10) by ◘, ♪ (code 13) by ♫, → (code 26) by >. Control characters have no form.
#include <cstdint>
#include <optional>

namespace glyph::bigtext {

// The code page 437 code `cp` is drawn with; nothing when it has none. Never 0, 10, 13
// or 26, so every form can be saved in any cell of a screen file.
std::optional<uint8_t> codePageForm(char32_t cp);

}  // namespace glyph::bigtext
