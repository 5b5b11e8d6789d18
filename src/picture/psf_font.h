#pragma once
// A PC console font in the PSF format (version 1 or 2, plain or gzip-compressed), read at
// run time, with the glyph for each code page 437 code.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyph::picture {

// Where pictures take their font from unless told otherwise, and the package that ships it.
constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr const char* kDefaultFontPackage = "console-data";

// A font that cannot be read or is not a PSF font; the message says why.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PsfFont {
  public:
    // Glyphs are at most this many pixels wide and high.
    static constexpr int kMaxSide = 64;

    // Reads a font from the bytes of a PSF file (gzip-compressed or not); throws FontError.
    static PsfFont fromBytes(std::string_view bytes);
    // Reads the font file at `path`; throws FontError naming the file.
    static PsfFont load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether pixel (x, y) of the glyph shown for code page 437 `code` is set.
    bool pixel(uint8_t code, int x, int y) const;

  private:
    PsfFont() = default;
    // Fills glyphOf_ from the font's Unicode table (`table[g]`: code points of glyph g).
    void mapCodes(const std::vector<std::vector<char32_t>>& table);

    int width_ = 0, height_ = 0;
    size_t bytesPerRow_ = 0;
    size_t glyphCount_ = 0;
    std::vector<uint8_t> bitmaps_;       // glyphCount_ glyphs of height_ rows each
    std::array<size_t, 256> glyphOf_{};  // the glyph for each code page 437 code
};

}  // namespace glyph::picture
