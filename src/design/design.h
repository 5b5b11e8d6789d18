#pragma once
// A design: rows 1 to 24 of 80 code page 437 codes, each with the PC's colour attribute
// byte. A plain value, so a copy is a snapshot of the whole drawing (3,841 bytes, no
// allocation).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// A rectangle of design cells, corners included; rows 1..24, columns 1..80.
struct Rect {
    int top = 1, left = 1, bottom = 1, right = 1;

    // The rectangle between two corners given in any order.
    static Rect spanning(int row1, int col1, int row2, int col2);
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    bool contains(int row, int col) const {
        return row >= top && row <= bottom && col >= left && col <= right;
    }
    bool operator==(const Rect&) const = default;
};

// A rectangle of cells taken out of a design: each row's codes and, of the same width, the
// colour (attribute byte) of each cell.
struct CellBlock {
    std::vector<std::string> codes;
    std::vector<std::string> colours;

    bool empty() const { return codes.empty(); }
    int height() const { return static_cast<int>(codes.size()); }
    int width() const { return codes.empty() ? 0 : static_cast<int>(codes.front().size()); }
    bool operator==(const CellBlock&) const = default;
};

class Design {
  public:
    static constexpr int kRows = 24;
    static constexpr int kCols = 80;
    // A screen file: 24 lines of 80 bytes, each ended by CR LF.
    static constexpr size_t kScreenFileBytes = kRows * (kCols + 2);

    // The colour every cell of a new design has: light grey on black.
    static constexpr uint8_t kDefaultColour = 0x07;

    // A blank design in the default colour.
    Design() {
        cells_.fill(' ');
        colours_.fill(kDefaultColour);
    }

    // The code at row 1..24, column 1..80.
    uint8_t at(int row, int col) const { return cells_[index(row, col)]; }
    void set(int row, int col, uint8_t code) { cells_[index(row, col)] = code; }
    // The colour (PC attribute byte) at row 1..24, column 1..80: bits 0-3 the foreground,
    // bits 4-6 the background, bit 7 blink, or the background's bright half when
    // brightBackgrounds is on.
    uint8_t colour(int row, int col) const { return colours_[index(row, col)]; }
    void setColour(int row, int col, uint8_t attribute) { colours_[index(row, col)] = attribute; }
    // Sets the code and the colour of one cell.
    void put(int row, int col, uint8_t code, uint8_t attribute) {
        set(row, col, code);
        setColour(row, col, attribute);
    }
    // True when some cell has a colour other than the default, or bright backgrounds are on:
    // the design needs a file format that keeps colour.
    bool hasColour() const;
    // Bit 7 of every attribute selects backgrounds 8-15 instead of blinking.
    bool brightBackgrounds = false;

    // Row 1..24 as 80 bytes.
    std::string row(int row) const;
    // Sets row 1..24 from `text`, padded with blanks or cut to 80 bytes.
    void setRow(int row, std::string_view text);
    // Rows 1..24, 80 bytes each.
    std::vector<std::string> rows() const;

    bool rowBlank(int row) const;
    bool blank() const;

    // The cells of `area`, one string of area.width() bytes per row.
    std::vector<std::string> block(const Rect& area) const;
    // Writes `lines` with their first cell at (row, col); what falls beyond row 24 or
    // column 80 is dropped.
    void putBlock(int row, int col, const std::vector<std::string>& lines);
    // Sets every cell of `area` to `code`.
    void fill(const Rect& area, uint8_t code);
    // Sets every cell of `area` to `code` in `attribute`.
    void fill(const Rect& area, uint8_t code, uint8_t attribute);
    // Gives every cell of `area` the colour `attribute`; the codes stay.
    void paint(const Rect& area, uint8_t attribute);

    // The cells of `area` with their colours.
    CellBlock cellBlock(const Rect& area) const;
    // Writes the cells of `cells`, colours included, with their first cell at (row, col);
    // what falls beyond row 24 or column 80 is dropped.
    void putBlock(int row, int col, const CellBlock& cells);

    // The screen file of the design: exactly kScreenFileBytes bytes.
    std::string screenFileBytes() const;
    // The design a screen file holds, read leniently: the first 24 lines, each padded or
    // cut to 80 bytes, missing rows blank (line rules as the console's file reader).
    static Design fromScreenFile(std::string_view bytes);
    // The design whose first rows are `lines` (padded or cut to 80), the rest blank.
    static Design fromLines(const std::vector<std::string>& lines);

    bool operator==(const Design&) const = default;

  private:
    static size_t index(int row, int col);
    std::array<uint8_t, kRows * kCols> cells_;
    std::array<uint8_t, kRows * kCols> colours_;
};

// Pads `text` with blanks or cuts it to `width` bytes.
std::string fitWidth(std::string_view text, size_t width);

// A blank design row.
inline std::string blankRow() {
    return std::string(Design::kCols, ' ');
}

// The six characters of a box or line style. Each is zero or one code page 437 byte: a
// user-defined style may leave a member empty, and nothing is drawn for it.
struct BoxSet {
    std::string UL, UR, LL, LR, VS, HS;
    bool operator==(const BoxSet&) const = default;
};

// The single- and double-line styles of boxes and of the line draw mode.
extern const BoxSet kSingleBox;
extern const BoxSet kDoubleBox;

}  // namespace glyph
