#pragma once
// Code page 437: the 256 glyphs of the PC text screen and their Unicode equivalents.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyph::cp437 {

// The Unicode code point shown for a code page 437 code. Codes 1 to 31 and 127 map to
// their PC graphic glyphs (☺ ☻ ♥ ... ⌂); code 0 maps to a blank; 255 to U+00A0.
char32_t toUnicode(uint8_t code);

// The code page 437 code of a Unicode code point, if it has one. Plain ASCII maps to
// itself, so control characters 1 to 31 and 127 map to those codes too; their PC glyphs
// (☺, ♥, ⌂, ...) map to them as well.
std::optional<uint8_t> fromUnicode(char32_t cp);

// UTF-8 text to code page 437 bytes; a character without an equivalent becomes '?'.
std::string fromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8, every byte shown as its glyph (0 as a blank).
std::string toUtf8(std::string_view cp437);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 character from the front of `in`; returns the code point and
// how many bytes it used, or nothing for a malformed or incomplete sequence.
struct Decoded {
    char32_t cp;
    size_t length;
};
std::optional<Decoded> decodeUtf8(std::string_view in);

}  // namespace glyph::cp437
