#include "picture/picture.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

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
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

Rgb pcColor(int index) {
    // Dark colours are two thirds bright; colour 6 is brown rather than dark yellow; the
    // bright half adds a third to each part.
    static constexpr Rgb kPalette[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    return kPalette[index & 15];
}

std::vector<CellLook> designCells(const Design& design, Rgb fg, Rgb bg) {
    std::vector<CellLook> cells;
    cells.reserve(Design::kRows * Design::kCols);
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) cells.push_back({design.at(r, c), fg, bg});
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

Image drawCells(const std::vector<CellLook>& cells, int columns, const PsfFont& font) {
    const int cellWidth = font.width() + 1, cellHeight = font.height();
    const int rows = static_cast<int>(cells.size()) / columns;
    Image image;
    image.width = columns * cellWidth;
    image.height = rows * cellHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const CellLook& cell = cells[static_cast<size_t>(row * columns + col)];
            for (int y = 0; y < cellHeight; ++y) {
                Rgb* line = &image.pixels[static_cast<size_t>((row * cellHeight + y) * image.width +
                                                              col * cellWidth)];
                for (int x = 0; x < font.width(); ++x) {
                    line[x] = font.pixel(cell.code, x, y) ? cell.fg : cell.bg;
                }
                bool extended = joinsRight(cell.code) && font.pixel(cell.code, font.width() - 1, y);
                line[font.width()] = extended ? cell.fg : cell.bg;
            }
        }
    }
    return image;
}

Image enlarged(const Image& image, int scale) {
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

std::string encodeSvg(const Image& image, int scale) {
    // Colours in the order they first show, with how many pixels have each.
    std::vector<Rgb> colors;
    std::map<uint32_t, size_t> counts;
    auto key = [](Rgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; };
    for (Rgb pixel : image.pixels) {
        if (counts[key(pixel)]++ == 0) colors.push_back(pixel);
    }
    Rgb background = colors.empty() ? Rgb{} : colors.front();
    for (Rgb color : colors) {
        if (counts[key(color)] > counts[key(background)]) background = color;
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(image.width * scale) + "\" height=\"" +
                      std::to_string(image.height * scale) + "\" viewBox=\"0 0 " +
                      std::to_string(image.width) + " " + std::to_string(image.height) +
                      "\" shape-rendering=\"crispEdges\">\n";
    svg += "<rect width=\"" + std::to_string(image.width) + "\" height=\"" +
           std::to_string(image.height) + "\" fill=\"" + colorText(background) + "\"/>\n";
    for (Rgb color : colors) {
        if (color == background) continue;
        svg += "<path fill=\"" + colorText(color) + "\" d=\"";
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width;) {
                if (!(image.at(x, y) == color)) {
                    ++x;
                    continue;
                }
                int start = x;
                while (x < image.width && image.at(x, y) == color) ++x;
                std::string run = std::to_string(x - start);
                svg += "M" + std::to_string(start) + " " + std::to_string(y) + "h" + run + "v1h-" +
                       run + "z";
            }
        }
        svg += "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace glyph::picture
