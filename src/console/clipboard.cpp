/*
 * Builds clipboard text from code page 437 rows and wraps it in the OSC 52 control string. base64
 * does its own encoding, three input bytes at a time.
 */
#include "console/clipboard.h"

#include <cstdint>

#include "console/cp437.h"

namespace glyph {

std::string clipboardText(const std::vector<std::string>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text.push_back('\n');
        // Code 0 shows as a blank too.
        const size_t end = rows[i].find_last_not_of(std::string_view(" \0", 2));
        // A row of only blanks and zeros adds nothing, which leaves an empty line between its
        // neighbours.
        if (end != std::string::npos) text += cp437::toUtf8(rows[i].substr(0, end + 1));
    }
    return text;
}

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j) {
            group <<= 8;
            if (j < n) group |= static_cast<uint8_t>(bytes[i + j]);
        }
        for (size_t j = 0; j < 4; ++j) {
            // With n bytes in the last group, only n + 1 characters carry data and the rest are
            // '='. For example, the single byte 'M' gives TQ==.
            out.push_back(j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=');
        }
    }
    return out;
}

std::string osc52(std::string_view utf8) {
    return "\x1b]52;c;" + base64(utf8) + "\a";
}

}  // namespace glyph
