#pragma once
// ANSI art files: code page 437 text with escape sequences for colours and cursor moves,
// written in the plain form every viewer reads, and read the way art viewers read them.
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "design/storable.h"
#include "files/art_canvas.h"
#include "files/sauce.h"

namespace glyph {

// The ANSI colour number (red 1, green 2, blue 4) of a PC colour 0..7 (blue 1, green 2,
// red 4), and the other way round: the same swap of the red and blue bits.
inline int ansiColourNumber(int colour) {
    return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

// The design as ANSI art: each row's characters with a colour change (ESC [ 0 ; ... m:
// a reset, then 1 for a bright foreground, 5 for blink or a bright background, 30-37 and
// 40-47) wherever the colour changes; blanks in the default colour at a row's end left
// out; rows joined by CR LF except after a row of all 80 columns, which viewers wrap by
// themselves; then a SAUCE record (80 columns, 24 lines, the bright-background flag).
// Needs a design without ansiUnstorableCells.
std::string ansiArtBytes(const Design& design, const SauceText& text = {});

// The cells of `design` an ANSI file cannot hold: codes that viewers take as controls
// (9, 10, 13, 26 and 27), row by row.
std::vector<UnstorableCell> ansiUnstorableCells(const Design& design);

// Reads ANSI art as viewers do: colour changes, cursor moves, saving and restoring the
// cursor, clearing the screen or a line, CR, LF, TAB, the wrap after the last column (80,
// or the SAUCE record's width), the end at byte 26; any other sequence is skipped. The
// canvas keeps the top-left `keptCols` x `keptRows` cells and measures all the file
// draws.
ArtRead readAnsiArt(std::string_view bytes, int keptCols = Design::kCols,
                    int keptRows = Design::kRows);

}  // namespace glyph
