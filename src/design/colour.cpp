/*
 * Puts colour numbers and attribute bytes into words, such as "Yellow on Blue, blinking".
 */
#include "design/colour.h"

namespace glyph {

const char* colourName(int colour) {
    static constexpr const char* kNames[16] = {
        "Black",     "Blue",       "Green",       "Cyan",      "Red",          "Magenta",
        "Brown",     "Light Grey", "Dark Grey",   "Light Blue", "Light Green", "Light Cyan",
        "Light Red", "Light Magenta", "Yellow",   "White"};
    // Masking keeps any index inside the table: colour 17 gives "Blue".
    return kNames[colour & 0x0F];
}

std::string colourText(uint8_t attribute, bool brightBackgrounds) {
    std::string text = colourName(foregroundOf(attribute));
    text += " on ";
    text += colourName(backgroundOf(attribute, brightBackgrounds));
    if (blinks(attribute, brightBackgrounds)) text += ", blinking";
    return text;
}

}  // namespace glyph
