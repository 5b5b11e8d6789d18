#pragma once
// XBin files: an 11-byte header (width, height, font height, flags), an optional palette
// and font, then the character and attribute pairs, plain or run-length compressed.
#include <cstdint>
#include <string>
#include <string_view>

#include "design/design.h"
#include "files/art_canvas.h"
#include "files/sauce.h"

namespace glyph {

// The header's flag bits.
constexpr uint8_t kXBinPalette = 0x01;
constexpr uint8_t kXBinFont = 0x02;
constexpr uint8_t kXBinCompressed = 0x04;
constexpr uint8_t kXBinBrightBackgrounds = 0x08;  // "non-blink": bit 7 is the bright half
constexpr uint8_t kXBin512Characters = 0x10;
constexpr size_t kXBinHeaderBytes = 11;

// The header for an 80 x 24 screen in the 16-line font, uncompressed pairs, then a SAUCE
// record.
std::string xbinBytes(const Design& design, const SauceText& text = {});

// Whether `bytes` start like an XBin file.
bool looksLikeXBin(std::string_view bytes);

// The cells of an XBin file (which must look like one). A palette or font of its own is
// skipped and marked as dropped; a file that ends before its last row is said so in a
// note.
ArtRead readXBin(std::string_view bytes);

}  // namespace glyph
