#pragma once
// The sixteen colours of the PC text screen and the names a user reads for them.
#include <array>
#include <cstdint>
#include <string>

namespace glyph {

// Colour 0..15 in PC order as the VGA text palette shows it, as 0xRRGGBB.
inline constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// "Black", "Blue", ... "White": colour 0..15 in words.
const char* colourName(int colour);

// The foreground 0..15 of an attribute byte.
inline int foregroundOf(uint8_t attribute) {
    return attribute & 0x0F;
}
// The background of an attribute byte: 0..7, or 0..15 with bright backgrounds.
inline int backgroundOf(uint8_t attribute, bool brightBackgrounds) {
    return (attribute >> 4) & (brightBackgrounds ? 0x0F : 0x07);
}
// Whether an attribute blinks (never with bright backgrounds).
inline bool blinks(uint8_t attribute, bool brightBackgrounds) {
    return !brightBackgrounds && (attribute & 0x80) != 0;
}
// The attribute of a foreground 0..15 on a background 0..15 (8..15 set bit 7).
inline uint8_t attributeOf(int foreground, int background) {
    return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x0F) << 4));
}

// "Yellow on Blue": an attribute in words; a blinking one ends in ", blinking".
std::string colourText(uint8_t attribute, bool brightBackgrounds);

}  // namespace glyph
