/*
 * Writes a design as an XBin file and reads XBin bytes back into an art canvas. xbinBytes writes
 * the header for the design's fixed size, the uncompressed pairs from textBufferBytes, then a
 * SAUCE record through withSauce. readXBin first splits off any SAUCE record with splitSauce, then
 * reads the header and skips the palette or font the file brings. It then decodes plain or
 * run-length pairs cell by cell into the canvas, ending quietly when the data runs out.
 */
#include "files/xbin.h"

#include <cassert>

#include "files/binary_text.h"

namespace glyph {

namespace {

constexpr std::string_view kMagic = "XBIN\x1a";
constexpr uint8_t kFontHeight = 16;
constexpr size_t kPaletteBytes = 48;  // 16 colours of three 6-bit values

uint8_t byteAt(std::string_view bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// A 16-bit little-endian word, low byte first, so 80 is written as 0x50 then 0x00; bits above the
// lowest 16 are dropped.
void appendWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

std::string xbinBytes(const Design& design, const SauceText& text) {
    std::string out(kMagic);
    appendWord(out, Design::kCols);
    appendWord(out, Design::kRows);
    out.push_back(static_cast<char>(kFontHeight));
    // Only the bright-background bit is ever set: no palette, no font and no compression, so the
    // pairs follow the 11-byte header directly.
    out.push_back(static_cast<char>(design.brightBackgrounds ? kXBinBrightBackgrounds : 0));
    out += textBufferBytes(design);
    Sauce sauce;
    sauce.text = text;
    sauce.dataType = kSauceXBin;
    // withSauce sets the record's file size; only the text fields and the data type are set here.
    return withSauce(out, sauce);
}

bool looksLikeXBin(std::string_view bytes) {
    // The whole header must be present, so readXBin can read bytes 5 to 10 without further bounds
    // checks.
    return bytes.size() >= kXBinHeaderBytes && bytes.substr(0, kMagic.size()) == kMagic;
}

ArtRead readXBin(std::string_view bytes) {
    assert(looksLikeXBin(bytes));
    ArtRead read;
    const SaucedFile file = splitSauce(bytes);
    read.sauce = file.sauce;
    // The header is read from the whole file: a record found "inside" a short file is
    // part of its data.
    const std::string_view data = file.content.size() >= kXBinHeaderBytes ? file.content : bytes;
    // Width and height are little-endian words right after the magic; bytes 0x50 0x00 give 80.
    const int width = byteAt(data, 5) | byteAt(data, 6) << 8;
    const int height = byteAt(data, 7) | byteAt(data, 8) << 8;
    const uint8_t fontHeight = byteAt(data, 9);
    const uint8_t flags = byteAt(data, 10);
    read.brightBackgrounds = (flags & kXBinBrightBackgrounds) != 0;
    // `at` indexes `data`; a palette comes first after the header, then a font.
    size_t at = kXBinHeaderBytes;
    if (flags & kXBinPalette) {
        read.paletteDropped = true;
        at += kPaletteBytes;
    }
    if (flags & kXBinFont) {
        read.fontDropped = true;
        // A font takes fontHeight bytes per character, so 16 lines of 256 characters is 4096
        // bytes.
        at += size_t{fontHeight} * ((flags & kXBin512Characters) ? 512 : 256);
    }
    read.canvas.extend(height, width);
    const long long cells = static_cast<long long>(width) * height;
    long long cell = 0;
    // Fills cells row by row, 1-based: with width 80, cell 85 lands in row 2, column 6.
    auto put = [&](uint8_t code, uint8_t attribute) {
        read.canvas.put(static_cast<int>(cell / width) + 1, static_cast<int>(cell % width) + 1,
                        code, attribute);
        ++cell;
    };
    if (!(flags & kXBinCompressed)) {
        // Stops at the last whole pair; a lone trailing byte is ignored.
        for (; cell < cells && at + 1 < data.size(); at += 2)
            put(byteAt(data, at), byteAt(data, at + 1));
    } else {
        // Runs of 1..64 cells: plain pairs, one character with many attributes, one
        // attribute with many characters, or one pair repeated.
        while (cell < cells && at < data.size()) {
            // The top two bits choose the kind of run and the low six give its length less one, so
            // 0xC3 is kind 3 covering 4 cells.
            const int kind = byteAt(data, at) >> 6;
            int count = (byteAt(data, at) & 0x3F) + 1;
            ++at;
            // The bytes shared by the whole run: none for kind 0, the character for kind 1, the
            // attribute for kind 2, both for kind 3.
            const size_t fixed = kind == 3 ? 2 : kind == 0 ? 0 : 1;
            if (at + fixed > data.size()) break;
            const uint8_t first = fixed > 0 ? byteAt(data, at) : 0;
            const uint8_t second = fixed > 1 ? byteAt(data, at + 1) : 0;
            at += fixed;
            for (; count > 0 && cell < cells; --count) {
                if (kind == 3) {
                    put(first, second);
                    continue;
                }
                const size_t each = kind == 0 ? 2 : 1;
                // A run cut off by the end of the data stops early.
                if (at + each > data.size()) break;
                if (kind == 0) put(byteAt(data, at), byteAt(data, at + 1));
                if (kind == 1) put(first, byteAt(data, at));
                if (kind == 2) put(byteAt(data, at), first);
                at += each;
            }
        }
    }
    // Only complete rows are counted: 85 cells read of a file 80 wide gives 1.
    if (cell < cells) {
        const long long rowsRead = cell / width;
        read.notes.push_back("The file ends after " + std::to_string(rowsRead) + " of its " +
                             std::to_string(height) + " rows.");
    }
    return read;
}

}  // namespace glyph
