/*
 * Rewrites UTF-8 text so that control characters and broken bytes show as escapes, one decoded
 * character at a time.
 */
#include "console/visible_text.h"

#include <cstdio>

#include "console/cp437.h"

namespace glyph {

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char code[16];
    while (!text.empty()) {
        auto decoded = cp437::decodeUtf8(text);
        if (!decoded) {
            // Only the first undecodable byte is escaped and skipped, so decoding resumes at the
            // next byte; a lone 0xFF becomes "\xff".
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(text.front()));
            out += code;
            text.remove_prefix(1);
            continue;
        }
        char32_t cp = decoded->cp;
        if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(cp));
            out += code;
        } else if (cp >= 0x80 && cp < 0xA0) {
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(cp));
            out += code;
        } else {
            // A printable character is copied as its original bytes, so valid text without
            // controls returns unchanged.
            out.append(text.substr(0, decoded->length));
        }
        text.remove_prefix(decoded->length);
    }
    return out;
}

}  // namespace glyph
