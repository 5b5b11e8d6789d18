#include "picture/psf_font.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/inflate.h"
#include "console/text_file.h"
#include "console/visible_text.h"

namespace glyph::picture {

namespace {

// Far more than any console font needs (a 512-glyph 64 x 64 font is 256 KiB): a larger
// file, or one that inflates to more, is refused instead of filling memory.
constexpr size_t kMaxFontBytes = size_t{4} << 20;

// The little-endian 32-bit number at `at`.
uint32_t little32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return value;
}

// The little-endian 16-bit number at `at`.
uint16_t little16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The bytes a gzip file holds: all its members one after the other, as gzip itself
// reads them; anything after the last member that starts no member is ignored.
std::string inflateGzip(std::string_view packed) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) throw FontError("cannot start decompressing");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    bool tooLarge = false;
    while (true) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (out.size() > kMaxFontBytes) {
            tooLarge = true;
            break;
        }
        if (status == Z_STREAM_END) {
            // Another member follows: it is read on as part of the same data.
            if (zs.avail_in >= 2 && zs.next_in[0] == 0x1F && zs.next_in[1] == 0x8B &&
                inflateReset(&zs) == Z_OK) {
                continue;
            }
            break;
        }
        if (zs.avail_in == 0 && zs.avail_out != 0) break;  // cut short
    }
    inflateEnd(&zs);
    if (tooLarge) throw FontError("inflates to more than 4 MiB, too large for a font");
    if (status != Z_STREAM_END) throw FontError("damaged or incomplete gzip data");
    return out;
}

// The code points of each glyph in a version 1 table: 16-bit values, 0xFFFE starting a
// sequence (ignored here) and 0xFFFF ending the glyph's entry.
std::vector<std::vector<char32_t>> psf1Table(std::string_view table, size_t glyphs) {
    std::vector<std::vector<char32_t>> points(glyphs);
    size_t glyph = 0;
    bool inSequence = false;
    for (size_t at = 0; at + 1 < table.size() && glyph < glyphs; at += 2) {
        uint16_t value = little16(table, at);
        if (value == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (value == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            points[glyph].push_back(value);
        }
    }
    return points;
}

// The same for a version 2 table: UTF-8 characters, 0xFE starting a sequence and 0xFF
// ending the entry. A malformed character is skipped.
std::vector<std::vector<char32_t>> psf2Table(std::string_view table, size_t glyphs) {
    std::vector<std::vector<char32_t>> points(glyphs);
    size_t glyph = 0;
    bool inSequence = false;
    while (!table.empty() && glyph < glyphs) {
        auto lead = static_cast<uint8_t>(table.front());
        if (lead == 0xFF || lead == 0xFE) {
            if (lead == 0xFF) ++glyph;
            inSequence = lead == 0xFE;
            table.remove_prefix(1);
            continue;
        }
        auto decoded = cp437::decodeUtf8(table);
        if (!decoded) {
            table.remove_prefix(1);
            continue;
        }
        if (!inSequence) points[glyph].push_back(decoded->cp);
        table.remove_prefix(decoded->length);
    }
    return points;
}

}  // namespace

PsfFont PsfFont::fromBytes(std::string_view bytes) {
    std::string inflated;
    if (looksGzipped(bytes)) {
        inflated = inflateGzip(bytes);
        bytes = inflated;
    }
    PsfFont font;
    size_t glyphStart = 0;
    bool hasTable = false;
    bool version1 = false;
    if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0x36 &&
        static_cast<uint8_t>(bytes[1]) == 0x04) {
        auto mode = static_cast<uint8_t>(bytes[2]);
        font.width_ = 8;
        font.height_ = static_cast<uint8_t>(bytes[3]);
        font.glyphCount_ = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        glyphStart = 4;
        version1 = true;
    } else if (bytes.size() >= 32 && little32(bytes, 0) == 0x864AB572) {
        uint32_t headerSize = little32(bytes, 8);
        uint32_t flags = little32(bytes, 12);
        uint32_t length = little32(bytes, 16);
        uint32_t glyphBytes = little32(bytes, 20);
        uint32_t height = little32(bytes, 24);
        uint32_t width = little32(bytes, 28);
        if (height < 1 || height > kMaxSide || width < 1 || width > kMaxSide) {
            throw FontError("glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels are not supported");
        }
        font.width_ = static_cast<int>(width);
        font.height_ = static_cast<int>(height);
        if (glyphBytes != height * ((width + 7) / 8)) {
            throw FontError("the glyph size does not match the glyph width and height");
        }
        if (headerSize < 32 || headerSize > bytes.size()) throw FontError("damaged header");
        if (length < 1 || length > 65536) throw FontError("damaged header (glyph count)");
        font.glyphCount_ = length;
        hasTable = (flags & 1) != 0;
        glyphStart = headerSize;
    } else {
        throw FontError("not a PSF console font");
    }
    if (font.height_ < 1 || font.height_ > kMaxSide) {
        throw FontError("glyphs " + std::to_string(font.height_) +
                        " pixels high are not supported");
    }
    font.bytesPerRow_ = static_cast<size_t>(font.width_ + 7) / 8;
    size_t glyphData = font.glyphCount_ * font.bytesPerRow_ * static_cast<size_t>(font.height_);
    if (bytes.size() - glyphStart < glyphData) {
        throw FontError("cut short: " + std::to_string(font.glyphCount_) + " glyphs need " +
                        std::to_string(glyphStart + glyphData) + " bytes, the file has " +
                        std::to_string(bytes.size()));
    }
    auto first = reinterpret_cast<const uint8_t*>(bytes.data()) + glyphStart;
    font.bitmaps_.assign(first, first + glyphData);
    std::vector<std::vector<char32_t>> table;
    if (hasTable) {
        std::string_view rest = bytes.substr(glyphStart + glyphData);
        table = version1 ? psf1Table(rest, font.glyphCount_) : psf2Table(rest, font.glyphCount_);
    }
    font.mapCodes(table);
    return font;
}

void PsfFont::mapCodes(const std::vector<std::vector<char32_t>>& table) {
    // Without a Unicode table the glyphs are taken to be in code page 437 order.
    if (table.empty()) {
        for (size_t code = 0; code < 256; ++code) glyphOf_[code] = code < glyphCount_ ? code : 0;
        return;
    }
    auto glyphFor = [&](char32_t cp) -> std::optional<size_t> {
        for (size_t g = 0; g < table.size(); ++g) {
            for (char32_t each : table[g]) {
                if (each == cp) return g;
            }
        }
        return std::nullopt;
    };
    // A code whose character the font lacks shows the font's replacement glyph, its
    // question mark, or its first glyph, whichever it has first.
    size_t standIn = glyphFor(0xFFFD).value_or(glyphFor('?').value_or(0));
    for (size_t code = 0; code < 256; ++code) {
        char32_t cp = cp437::toUnicode(static_cast<uint8_t>(code));
        auto glyph = glyphFor(cp);
        // Code 0 and code 255 are blanks of their own on the PC; any blank glyph will do.
        if (!glyph && (code == 0 || code == 255)) glyph = glyphFor(' ');
        glyphOf_[code] = glyph.value_or(standIn);
    }
}

bool PsfFont::pixel(uint8_t code, int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return false;
    size_t row =
        (glyphOf_[code] * static_cast<size_t>(height_) + static_cast<size_t>(y)) * bytesPerRow_;
    return (bitmaps_[row + static_cast<size_t>(x) / 8] & (0x80 >> (x % 8))) != 0;
}

PsfFont PsfFont::load(const std::string& path) {
    auto refuse = [&](const std::string& why) {
        return FontError("cannot read the font '" + visibleText(path) + "': " + why);
    };
    std::string whyNot;
    int fd = openRegularFile(path, whyNot);
    if (fd < 0) throw refuse(errno == EISDIR ? "not a regular file" : whyNot);
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        whyNot = std::strerror(errno);
        ::close(fd);
        throw refuse(whyNot);
    }
    std::string bytes;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() <= kMaxFontBytes) {
        bytes.append(buffer, n);
    }
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) throw refuse(std::strerror(err));
    if (bytes.size() > kMaxFontBytes) throw refuse("more than 4 MiB, too large for a font");
    try {
        return fromBytes(bytes);
    } catch (const FontError& e) {
        throw refuse(e.what());
    }
}

}  // namespace glyph::picture
