#include "bigtext/figfont.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "bigtext/code_page_forms.h"
#include "console/cp437.h"
#include "console/inflate.h"

namespace glyph::bigtext {

namespace {

// The characters of the German letters every font has after its printable ASCII ones.
constexpr char32_t kGermanLetters[] = {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF};

// The little-endian number of `n` bytes at `at`.
uint32_t little(std::string_view bytes, size_t at, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        value |= uint32_t{static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)])} << (8 * i);
    }
    return value;
}

// The bytes of the first file of a zip archive (stored or deflated), as its central
// directory describes it.
std::string firstZipMember(std::string_view zip) {
    const std::string_view endRecord("PK\x05\x06", 4);
    size_t end = zip.rfind(endRecord);
    if (end == std::string_view::npos || zip.size() - end < 22) {
        throw FontError("a damaged zip archive (no central directory)");
    }
    size_t entry = little(zip, end + 16, 4);
    if (little(zip, end + 10, 2) == 0 || entry > zip.size() || zip.size() - entry < 46 ||
        zip.substr(entry, 4) != std::string_view("PK\x01\x02", 4)) {
        throw FontError("a damaged zip archive (no first member)");
    }
    const uint32_t flags = little(zip, entry + 8, 2);
    const uint32_t method = little(zip, entry + 10, 2);
    const size_t packedSize = little(zip, entry + 20, 4);
    const size_t size = little(zip, entry + 24, 4);
    const size_t local = little(zip, entry + 42, 4);
    if (flags & 1) throw FontError("an encrypted zip archive");
    if (local > zip.size() || zip.size() - local < 30 ||
        zip.substr(local, 4) != std::string_view("PK\x03\x04", 4)) {
        throw FontError("a damaged zip archive (no local header)");
    }
    const size_t data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
    if (data > zip.size() || zip.size() - data < packedSize) {
        throw FontError("a damaged zip archive (cut short)");
    }
    if (size > FigFont::kMaxFileBytes) throw FontError("more than 8 MiB, too large for a font");
    std::string_view packed = zip.substr(data, packedSize);
    if (method == 0) return std::string(packed);
    if (method != 8) throw FontError("a zip archive packed in a way other than deflate");
    Inflated inflated = inflateBytes(packed, Packing::RawDeflate, FigFont::kMaxFileBytes);
    if (inflated.status == InflateStatus::TooLarge) {
        throw FontError("more than 8 MiB, too large for a font");
    }
    if (inflated.status != InflateStatus::Done) throw FontError("damaged zip data");
    return std::move(inflated.bytes);
}

// The text of a font file: gzip and zip are unpacked, anything else is taken as it is.
std::string unpacked(std::string_view bytes) {
    if (looksGzipped(bytes)) {
        Inflated inflated = inflateBytes(bytes, Packing::Gzip, FigFont::kMaxFileBytes);
        if (inflated.status == InflateStatus::TooLarge) {
            throw FontError("more than 8 MiB, too large for a font");
        }
        if (inflated.status != InflateStatus::Done) throw FontError("damaged gzip data");
        return std::move(inflated.bytes);
    }
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return firstZipMember(bytes);
    return std::string(bytes);
}

// A line of a font as characters: UTF-8, a byte that is not part of a proper UTF-8
// character taken as Latin-1 (older fonts were written in it).
std::u32string decodeLine(std::string_view line) {
    std::u32string out;
    out.reserve(line.size());
    while (!line.empty()) {
        if (static_cast<uint8_t>(line.front()) < 0x80) {
            out.push_back(static_cast<uint8_t>(line.front()));
            line.remove_prefix(1);
        } else if (auto decoded = cp437::decodeUtf8(line)) {
            out.push_back(decoded->cp);
            line.remove_prefix(decoded->length);
        } else {
            out.push_back(static_cast<uint8_t>(line.front()));
            line.remove_prefix(1);
        }
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

// Reads the text of a font line by line as figlet does.
class FontReader {
  public:
    explicit FontReader(std::string_view text) : text_(text) {}

    FigFont read() {
        FigFont font;
        std::optional<std::string_view> header = nextLine();
        if (!header || header->size() < 5 ||
            (header->substr(0, 4) != "flf2" && header->substr(0, 4) != "tlf2")) {
            throw FontError("not a FIGlet or TOIlet font (no flf2a or tlf2a signature)");
        }
        readHeader(font, header->substr(5));
        // Letters of ' ' to '~', the German letters, then letters tagged with their code.
        for (char32_t c = ' '; c <= '~'; ++c) addGlyph(font, c, readGlyph(font.height_));
        for (char32_t c : kGermanLetters) addGlyph(font, c, readGlyph(font.height_));
        // Only the letters of characters code page 437 has are kept: no text the program
        // draws can ask for another (and the large TOIlet fonts hold thousands of them).
        while (auto tag = nextLine()) {
            auto code = tagCode(*tag);
            if (!code) break;
            const bool wanted = *code >= 0 && *code <= 0x10FFFF &&
                                (*code < 0x80 || cp437::fromUnicode(static_cast<char32_t>(*code)));
            if (!wanted || font.glyphs_.size() >= FigFont::kMaxGlyphs) {
                for (int r = 0; r < font.height_; ++r) nextLine();
                continue;
            }
            addGlyph(font, static_cast<char32_t>(*code), readGlyph(font.height_));
        }
        font.missing_ = font.has(0) ? font.glyphs_.at(0) : Glyph{};
        font.missing_.cells.resize(font.missing_.width * static_cast<size_t>(font.height_), ' ');
        return font;
    }

  private:
    // The next line without its line feed; nothing at the end of the text.
    std::optional<std::string_view> nextLine() {
        if (at_ >= text_.size()) return std::nullopt;
        size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return line;
    }

    // The signature's last letter, then the hardblank and the numbers: height, baseline,
    // longest line, old layout, comment lines, and optionally print direction and full
    // layout.
    void readHeader(FigFont& font, std::string_view rest) {
        auto hardblank = cp437::decodeUtf8(rest);
        if (!hardblank) throw FontError("the header has no hardblank");
        font.hardblank_ = hardblank->cp;
        rest.remove_prefix(hardblank->length);
        std::vector<long> numbers;
        while (numbers.size() < 7) {
            auto number = leadingNumber(rest, 10);
            if (!number) break;
            numbers.push_back(*number);
        }
        if (numbers.size() < 5) throw FontError("the header lacks numbers");
        if (numbers[0] > FigFont::kMaxHeight) {
            throw FontError("letters " + std::to_string(numbers[0]) + " rows high (at most " +
                            std::to_string(FigFont::kMaxHeight) + ")");
        }
        font.height_ = std::max(1, static_cast<int>(numbers[0]));
        font.baseline_ = static_cast<int>(std::clamp(numbers[1], 1L, long{font.height_}));
        const long oldLayout = numbers[3];
        for (long i = 0; i < numbers[4] && nextLine(); ++i) {
        }
        font.rightToLeft_ = numbers.size() > 5 && numbers[5] == 1;
        if (numbers.size() > 6) {
            font.layout_ = static_cast<int>(numbers[6] & layout_bits::kHorizontal);
        } else if (oldLayout == 0) {
            font.layout_ = layout_bits::kFitting;
        } else if (oldLayout < 0) {
            font.layout_ = 0;
        } else {
            font.layout_ = static_cast<int>((oldLayout & 31) | layout_bits::kSmushing);
        }
    }

    // A whole number at the front of `text` after blanks, in `base` (0: C's 0x and 0
    // prefixes), taken off the front; nothing when there is none.
    static std::optional<long> leadingNumber(std::string_view& text, int base) {
        size_t i = 0;
        while (i < text.size() && isSpace(static_cast<unsigned char>(text[i]))) ++i;
        std::string digits(text.substr(i, std::min<size_t>(text.size() - i, 40)));
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(digits.c_str(), &end, base);
        if (end == digits.c_str()) return std::nullopt;
        if (errno == ERANGE) value = value < 0 ? -1 : 0x7FFFFFFF + 1L;
        text.remove_prefix(i + static_cast<size_t>(end - digits.c_str()));
        return value;
    }

    // The code at the front of a tag line (decimal, 0x hexadecimal or 0 octal).
    static std::optional<long> tagCode(std::string_view line) { return leadingNumber(line, 0); }

    // One letter: `height` lines, each without its trailing blanks and its end marks (the
    // last character and every copy of it before it). Missing lines are empty; rows of
    // different widths are padded with blanks to the widest.
    Glyph readGlyph(int height) {
        std::vector<std::u32string> rows;
        size_t width = 0;
        for (int r = 0; r < height; ++r) {
            std::u32string row = decodeLine(nextLine().value_or(std::string_view{}));
            while (!row.empty() && isSpace(row.back())) row.pop_back();
            if (!row.empty()) {
                const char32_t endMark = row.back();
                while (!row.empty() && row.back() == endMark) row.pop_back();
            }
            if (row.size() > FigFont::kMaxGlyphWidth) {
                throw FontError("a letter wider than " + std::to_string(FigFont::kMaxGlyphWidth) +
                                " characters");
            }
            width = std::max(width, row.size());
            rows.push_back(std::move(row));
        }
        Glyph glyph;
        glyph.width = width;
        cells_ += width * rows.size();
        if (cells_ > FigFont::kMaxCells) throw FontError("too many characters in its letters");
        for (auto& row : rows) {
            row.resize(width, ' ');
            glyph.cells += row;
        }
        return glyph;
    }

    // Keeps a letter whose every character has a code page 437 form; notes the others'
    // characters when the letter is one of printable ASCII. A later letter for the same
    // code replaces an earlier one.
    void addGlyph(FigFont& font, char32_t code, Glyph glyph) {
        bool shown = true;
        for (char32_t c : glyph.cells) {
            const bool printableAscii = c >= ' ' && c < 0x7F;
            if (printableAscii || c == font.hardblank_ || codePageForm(c)) continue;
            shown = false;
            const bool ascii = code >= ' ' && code <= '~';
            if (ascii && font.unshown_.find(c) == std::u32string::npos) font.unshown_ += c;
        }
        if (shown) {
            font.glyphs_.insert_or_assign(code, std::move(glyph));
        } else {
            font.glyphs_.erase(code);
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t cells_ = 0;
};

const Glyph& FigFont::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? missing_ : it->second;
}

FigFont FigFont::fromBytes(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) throw FontError("more than 8 MiB, too large for a font");
    const std::string text = unpacked(bytes);
    return FontReader(text).read();
}

FigFont FigFont::load(const std::string& path) {
    auto refuse = [&](const std::string& why) {
        return FontError("cannot read the font '" + path + "': " + why);
    };
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw refuse("not a regular file");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw refuse(std::strerror(errno));
    std::string bytes;
    char buffer[16384];
    size_t n;
    while (bytes.size() <= kMaxFileBytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, n);
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) throw refuse(std::strerror(err));
    try {
        return fromBytes(bytes);
    } catch (const FontError& e) {
        throw refuse(e.what());
    }
}

}  // namespace glyph::bigtext
