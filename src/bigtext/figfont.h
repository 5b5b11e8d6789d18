#pragma once
// A FIGlet font (.flf) or TOIlet font (.tlf): the big letters of a text, each a few rows
// of ordinary characters. Read from plain, gzip-compressed or zip-archived files, with
// limits that keep a broken or hostile file from filling memory.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyph::bigtext {

// A font that cannot be read or is not a FIGlet or TOIlet font; the message says why.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The layout bits of a font's header (its "full layout"; the old layout is translated).
namespace layout_bits {
constexpr int kEqual = 1;       // two equal characters become one
constexpr int kLowline = 2;     // an underscore gives way to | / \ [ ] { } ( ) < >
constexpr int kHierarchy = 4;   // of | /\ [] {} () <>, the later class wins
constexpr int kPair = 8;        // [ ] { } ( ) facing each other become |
constexpr int kBigX = 16;       // /\ becomes |, \/ becomes Y, >< becomes X
constexpr int kHardblank = 32;  // two hardblanks become one
constexpr int kFitting = 64;    // letters move together until they touch
constexpr int kSmushing = 128;  // letters move one column further, the rules above joining
constexpr int kHorizontal = 255;
}  // namespace layout_bits

// One big letter: `height` rows of `width` characters, kept row after row in `cells`.
struct Glyph {
    size_t width = 0;
    std::u32string cells;
    std::u32string_view row(int r) const {
        return std::u32string_view(cells).substr(static_cast<size_t>(r) * width, width);
    }
};

class FigFont {
  public:
    // Bigger files (also once inflated), taller letters, wider rows and more characters
    // in all are refused; letters past the first kMaxGlyphs are left out.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    static constexpr int kMaxHeight = 64;
    static constexpr size_t kMaxGlyphWidth = 1000;
    static constexpr size_t kMaxCells = size_t{8} << 20;
    static constexpr size_t kMaxGlyphs = 65536;

    // Reads a font from the bytes of its file (plain, gzip or zip); throws FontError.
    static FigFont fromBytes(std::string_view bytes);
    // Reads the font file at `path`; throws FontError naming the file.
    static FigFont load(const std::string& path);

    int height() const { return height_; }
    // Rows from the top down to the baseline of the letters.
    int baseline() const { return baseline_; }
    // The horizontal layout bits (layout_bits): 0 full width, kFitting, or kSmushing with
    // its rules (none of them: every overlap is smushed, the later letter winning).
    int layout() const { return layout_; }
    bool rightToLeft() const { return rightToLeft_; }
    // The character that is drawn as a blank but never overlapped or smushed.
    char32_t hardblank() const { return hardblank_; }

    // The letter for `cp`; the font's letter 0, or no rows at all, when it has none. Only
    // letters of characters code page 437 has are kept.
    const Glyph& glyph(char32_t cp) const;
    // True when the font has a letter of its own for `cp` (kept as above).
    bool has(char32_t cp) const { return glyphs_.count(cp) > 0; }

    // The characters in the font's printable ASCII letters (' ' to '~') that code page 437
    // cannot show, each once; empty when the font can be used.
    const std::u32string& unshownCharacters() const { return unshown_; }
    bool usable() const { return unshown_.empty(); }

  private:
    FigFont() = default;
    int height_ = 1, baseline_ = 1, layout_ = 0;
    bool rightToLeft_ = false;
    char32_t hardblank_ = '$';
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    std::u32string unshown_;
    friend class FontReader;
};

}  // namespace glyph::bigtext
