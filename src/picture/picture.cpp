/*
 * Turns a design or a console screen into a picture. designCells and screenCells flatten the cells
 * into CellLook entries with their colours resolved. drawCells paints each cell from a PSF font
 * into an Image. enlarged, repeatedRows and withRows rescale that image, and encodePng writes it
 * out through libpng's simplified API. Nothing is shared between calls: each step takes values and
 * returns new ones.
 */
#include "picture/picture.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "design/colour.h"

namespace glyph::picture {

namespace {

// The value of a hexadecimal digit, or -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Line characters: their glyphs reach the right edge and go on into the next cell.
bool joinsRight(uint8_t code) {
    return code >= 192 && code <= 223;
}

}  // namespace

// One leading '#' is dropped, then exactly six digits must remain: "#1A2b3C" gives {26, 43, 60},
// while "#12345" or "12345g" gives nothing.
std::optional<Rgb> parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint8_t parts[3];
    for (size_t i = 0; i < 3; ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

std::string colorText(Rgb color) {
    char text[8];
    // "#rrggbb" is seven characters, so with the terminator it fills the eight bytes exactly.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

Rgb pcColor(int index) {
    // Masking with 15 keeps any index inside the sixteen palette entries: 17 reads colour 1. Each
    // entry is packed as 0xRRGGBB, and the shifts with truncation pick out its three bytes.
    uint32_t rgb = kVgaPalette[static_cast<size_t>(index & 15)];
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
}

std::vector<CellLook> designCells(const Design& design, Rgb fg, Rgb bg) {
    std::vector<CellLook> cells;
    cells.reserve(Design::kRows * Design::kCols);
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            uint8_t colour = design.colour(r, c);
            // The plain colour stands for "unset", so the caller's colours replace it and a design
            // can be drawn, for example, dark on white.
            if (colour == Design::kDefaultColour) {
                cells.push_back({design.at(r, c), fg, bg});
                continue;
            }
            cells.push_back({design.at(r, c), pcColor(foregroundOf(colour)),
                             pcColor(backgroundOf(colour, design.brightBackgrounds))});
        }
    }
    // Row 25 of the screen, where the editor shows its soft keys, is left blank.
    cells.resize(static_cast<size_t>(Screen::kRows * Screen::kCols), CellLook{' ', fg, bg});
    return cells;
}

std::vector<CellLook> screenCells(const Screen& screen) {
    std::vector<CellLook> cells;
    cells.reserve(screen.cells.size());
    for (const Cell& cell : screen.cells) {
        Rgb fg = pcColor(cell.fg), bg = pcColor(cell.bg);
        if (cell.reverse) std::swap(fg, bg);
        cells.push_back({cell.ch, fg, bg});
    }
    return cells;
}

bool cellPixel(const PsfFont& font, uint8_t code, int x, int y) {
    if (x < font.width()) return font.pixel(code, x, y);
    // x equal to the font's width is the cell's extra column: it copies the glyph's last column
    // only for the line characters, so their strokes meet the next cell.
    return joinsRight(code) && font.pixel(code, font.width() - 1, y);
}

Image drawCells(const std::vector<CellLook>& cells, int columns, const PsfFont& font) {
    // With an 8 x 16 font each cell is 9 x 16 pixels, so 80 columns by 25 rows make a 720 x 400
    // image.
    const int cellWidth = font.width() + 1, cellHeight = font.height();
    // Integer division drops any trailing cells that do not fill a whole row.
    const int rows = static_cast<int>(cells.size()) / columns;
    Image image;
    image.width = columns * cellWidth;
    image.height = rows * cellHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const CellLook& cell = cells[static_cast<size_t>(row * columns + col)];
            for (int y = 0; y < cellHeight; ++y) {
                // Points at the first pixel of this cell's row y, so the inner loop writes the
                // cell's cellWidth pixels in one run.
                Rgb* line = &image.pixels[static_cast<size_t>((row * cellHeight + y) * image.width +
                                                              col * cellWidth)];
                for (int x = 0; x < cellWidth; ++x) {
                    line[x] = cellPixel(font, cell.code, x, y) ? cell.fg : cell.bg;
                }
            }
        }
    }
    return image;
}

Image enlarged(const Image& image, int scale) {
    // Each output pixel (x, y) takes the source pixel (x / scale, y / scale); a scale of 1 just
    // returns a copy.
    if (scale == 1) return image;
    Image big;
    big.width = image.width * scale;
    big.height = image.height * scale;
    big.pixels.reserve(static_cast<size_t>(big.width) * static_cast<size_t>(big.height));
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) big.pixels.push_back(image.at(x / scale, y / scale));
    }
    return big;
}

std::vector<int> repeatedRows(int height, int stretchedHeight) {
    std::vector<int> rows(static_cast<size_t>(stretchedHeight));
    for (int y = 0; y < stretchedHeight; ++y) {
        // The middle of new row y lies at (y + 0.5) * height / stretchedHeight in the old image.
        // Going from 400 to 540 rows, y = 0 maps to 0, and y = 1 and y = 2 both map to 1, so row 1
        // is doubled. The 64-bit products keep large sizes from overflowing.
        rows[static_cast<size_t>(y)] = static_cast<int>(
            (2LL * y + 1) * height / (2LL * stretchedHeight));
    }
    return rows;
}

Image withRows(const Image& image, const std::vector<int>& rows) {
    Image out;
    out.width = image.width;
    out.height = static_cast<int>(rows.size());
    out.pixels.reserve(static_cast<size_t>(out.width) * rows.size());
    for (int row : rows) {
        // Each entry copies a whole source row, so every value in rows must lie below the image's
        // height.
        auto from = image.pixels.begin() + static_cast<ptrdiff_t>(row) * image.width;
        out.pixels.insert(out.pixels.end(), from, from + image.width);
    }
    return out;
}

std::string encodePng(const Image& image) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    // A picture of a text screen has a handful of colours: written as one byte per pixel
    // with a colour map it is smaller and much quicker to compress than as RGB.
    std::vector<Rgb> colormap;
    std::vector<uint8_t> indices;
    indices.reserve(image.pixels.size());
    for (Rgb pixel : image.pixels) {
        auto known = std::find(colormap.begin(), colormap.end(), pixel);
        if (known == colormap.end()) {
            // A 257th colour stops the loop, which leaves indices shorter than the pixels. The
            // size check below then keeps RGB output.
            if (colormap.size() == 256) break;
            colormap.push_back(pixel);
            known = colormap.end() - 1;
        }
        indices.push_back(static_cast<uint8_t>(known - colormap.begin()));
    }
    static_assert(sizeof(Rgb) == 3, "pixels are handed to libpng as packed RGB bytes");
    const void* pixels = image.pixels.data();
    const void* map = nullptr;
    info.format = PNG_FORMAT_RGB;
    if (indices.size() == image.pixels.size()) {
        info.format = PNG_FORMAT_RGB_COLORMAP;
        info.colormap_entries = static_cast<png_uint_32>(colormap.size());
        pixels = indices.data();
        map = colormap.data();
    }
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed. The second call writes into a
    // buffer of that size, and the resize trims it to the bytes actually written.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, pixels, 0, map)) {
        throw std::runtime_error(std::string("cannot make the PNG: ") + info.message);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, pixels, 0, map)) {
        throw std::runtime_error(std::string("cannot make the PNG: ") + info.message);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace glyph::picture
