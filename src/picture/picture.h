#pragma once
// Designs and screens as pictures in the look of the PC text screen: every cell drawn from
// a console font's glyph, then written as PNG or SVG.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "design/design.h"
#include "picture/psf_font.h"

namespace glyph::picture {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colours a design is drawn in unless told otherwise: light grey on black.
constexpr Rgb kDefaultForeground{0xAA, 0xAA, 0xAA};
constexpr Rgb kDefaultBackground{0x00, 0x00, 0x00};

// A colour written as six hexadecimal digits, "rrggbb" or "#rrggbb".
std::optional<Rgb> parseColor(std::string_view text);
// The colour as "#rrggbb".
std::string colorText(Rgb color);
// Colour 0..15 of the PC text palette (the VGA's).
Rgb pcColor(int index);

// One character cell: its code page 437 code and its two colours.
struct CellLook {
    uint8_t code = ' ';
    Rgb fg, bg;
};

// The cells of a design on the 80 x 25 screen, row by row, each in its own colours from the
// VGA palette (backgrounds 8 to 15 when the design has bright backgrounds; a blinking cell
// is shown as it looks while visible). Cells of the default colour, light grey on black,
// take `fg` and `bg` instead, and so does row 25, which stays blank.
std::vector<CellLook> designCells(const Design& design, Rgb fg, Rgb bg);
// The 25 rows of a console screen in their own colours.
std::vector<CellLook> screenCells(const Screen& screen);

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Whether pixel (x, y) of a cell showing `code` is the glyph's colour, x from 0 to the
// font's width (the cell's extra column).
bool cellPixel(const PsfFont& font, uint8_t code, int x, int y);

// Draws rows of `columns` cells as the PC text mode does: a cell is one pixel wider than
// the glyph, and that extra column repeats the glyph's last one for the line characters
// 192 to 223 (so their lines join the next cell) and stays blank for every other code.
Image drawCells(const std::vector<CellLook>& cells, int columns, const PsfFont& font);
// Every pixel made a square of scale x scale pixels.
Image enlarged(const Image& image, int scale);

// The height of a picture `width` pixels wide in the 4:3 shape of a VGA monitor.
inline int fourThreeHeight(int width) {
    return width * 3 / 4;
}
// For each row of a picture `height` rows high stretched to `stretchedHeight` rows, the row
// of the original it repeats: the nearest one to the middle of the new row, so every row is
// kept whole and some are doubled.
std::vector<int> repeatedRows(int height, int stretchedHeight);
// The image with rows[y] as its row y.
Image withRows(const Image& image, const std::vector<int>& rows);

// A PNG file of the image: 8-bit with a colour map when it has at most 256 colours, else RGB.
std::string encodePng(const Image& image);

}  // namespace glyph::picture
