#pragma once
// A design outside the editor: screen file bytes in and out, the design shown as Unicode
// text, HTML or coloured terminal text, and plain text turned back into a design.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "design/storable.h"

namespace glyph::cli {

constexpr size_t kRowWidth = Design::kCols;
constexpr size_t kRowCount = Design::kRows;

// Why a code page 437 code cannot sit in row `row` (1-based), column `column` (1-based)
// of a screen file without reading back differently, or nothing when it can.
inline std::optional<std::string> unstorableReason(uint8_t code, size_t row, size_t column) {
    return glyph::unstorableReason(code, static_cast<int>(row), static_cast<int>(column));
}

// A row as Unicode text; `trim` drops the trailing blanks.
std::string rowToUtf8(std::string_view row, bool trim);

// The design as UTF-8 text, 24 lines, one line each ending in a line feed.
std::string renderUtf8(const Design& design, bool trim);
// The same with colours as terminal escape sequences: every cell in its own colours, or,
// for a design without colours, the editor's cyan on black.
std::string renderAnsi(const Design& design, bool trim);
// A self-contained HTML page with the design in a <pre>.
std::string renderHtml(const Design& design, bool trim, std::string_view title);

// What became of a text turned into a design.
struct ImportProblem {
    size_t line = 0;      // 1-based line of the text
    size_t column = 0;    // 1-based column in the design (tabs expanded), or
    bool atByte = false;  // 1-based byte of the line, for invalid UTF-8
    std::string message;
};

struct ImportResult {
    Design design;
    std::vector<ImportProblem> problems;  // the text cannot become a design as it is
    std::vector<std::string> notes;       // done, but worth telling (cut lines, stand-ins)
    bool ok() const { return problems.empty(); }
};

// Turns UTF-8 text into a design: up to 24 lines of up to 80 characters (longer lines
// are cut, later lines ignored, shorter ones padded with blanks; tabs advance to the next
// multiple of 8 columns). Every character must have a code page 437 code that a screen
// file can hold in its place; when `standIn` is given it takes the place of any that has
// none. Invalid UTF-8 is always a problem.
ImportResult importText(std::string_view text, std::optional<uint8_t> standIn);

}  // namespace glyph::cli
