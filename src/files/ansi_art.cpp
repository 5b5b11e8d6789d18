#include "files/ansi_art.h"

#include <algorithm>

#include "design/colour.h"
#include "files/binary_text.h"

namespace glyph {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kEndOfFile = '\x1a';

// The colour change to `attribute` from any other.
std::string colourChange(uint8_t attribute) {
    std::string sgr = "\x1b[0";
    const int fg = foregroundOf(attribute);
    const int bg = (attribute >> 4) & 0x07;
    if (fg >= 8) sgr += ";1";
    if (attribute & 0x80) sgr += ";5";
    if ((fg & 7) != 7) sgr += ";3" + std::to_string(ansiColourNumber(fg & 7));
    if (bg != 0) sgr += ";4" + std::to_string(ansiColourNumber(bg));
    return sgr + "m";
}

// Why `code` cannot be written to an ANSI file.
const char* ansiControlReason(uint8_t code) {
    switch (code) {
        case 9: return "code 9 moves to the next tab stop in an ANSI file";
        case 10: return "code 10 starts a new line in an ANSI file";
        case 13: return "code 13 returns to the line start in an ANSI file";
        case 26: return "code 26 ends an ANSI file";
        case 27: return "code 27 starts a control sequence in an ANSI file";
        default: return nullptr;
    }
}

}  // namespace

std::string ansiArtBytes(const Design& design, const SauceText& text) {
    std::string out;
    uint8_t current = Design::kDefaultColour;
    for (int r = 1; r <= Design::kRows; ++r) {
        int last = Design::kCols;
        while (last >= 1 && design.at(r, last) == ' ' &&
               design.colour(r, last) == Design::kDefaultColour) {
            --last;
        }
        for (int c = 1; c <= last; ++c) {
            if (design.colour(r, c) != current) {
                current = design.colour(r, c);
                out += colourChange(current);
            }
            out.push_back(static_cast<char>(design.at(r, c)));
        }
        if (last < Design::kCols && r < Design::kRows) out += "\r\n";
    }
    if (current != Design::kDefaultColour) out += colourChange(Design::kDefaultColour);
    Sauce sauce;
    sauce.text = text;
    sauce.dataType = kSauceCharacter;
    sauce.fileType = kSauceAnsi;
    sauce.tInfo1 = Design::kCols;
    sauce.tInfo2 = Design::kRows;
    sauce.flags = design.brightBackgrounds ? kSauceBrightBackgrounds : 0;
    sauce.tInfoS = kSauceFontName;
    return withSauce(out, sauce);
}

std::vector<UnstorableCell> ansiUnstorableCells(const Design& design) {
    std::vector<UnstorableCell> cells;
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            if (const char* why = ansiControlReason(design.at(r, c))) {
                cells.push_back({r, c, design.at(r, c), why});
            }
        }
    }
    return cells;
}

namespace {

// The furthest row a cursor may go down to: far beyond any art, short of overflow.
constexpr int kMaxRow = 1 << 24;
// Parameters past this value are taken as this value.
constexpr int kMaxParameter = 1 << 20;
// Parameters of one sequence past this many are dropped.
constexpr size_t kMaxParameters = 32;

// The state of a viewer reading ANSI art.
class AnsiReader {
  public:
    AnsiReader(int width, int keptCols, int keptRows)
        : width_(width), canvas_(keptCols, keptRows) {}

    // Reads `text` up to its end or its first end-of-file byte.
    void read(std::string_view text) {
        size_t at = 0;
        while (at < text.size()) {
            const char byte = text[at];
            // A character in the last column moves the cursor past it; the next byte of
            // any kind finds it at the start of the next row.
            if (col_ > width_) newLine();
            switch (byte) {
                case kEndOfFile: return;
                case '\r': col_ = 1; break;
                case '\n': newLine(); break;
                case '\t': col_ = std::min(((col_ - 1) / 8 + 1) * 8 + 1, width_ + 1); break;
                case kEsc: {
                    const size_t used = escape(text.substr(at));
                    if (used == 0) return;  // cut off by the end of the file
                    at += used;
                    continue;
                }
                default: canvas_.put(row_, col_, static_cast<uint8_t>(byte), attribute()); ++col_;
            }
            ++at;
        }
    }

    ArtCanvas& canvas() { return canvas_; }
    bool usedBrightBackgrounds() const { return brightBackgroundCodes_; }

  private:
    void newLine() {
        row_ = std::min(row_ + 1, kMaxRow);
        col_ = 1;
    }

    // The attribute characters are drawn in now.
    uint8_t attribute() const {
        int fg = fg_ | (bold_ ? 8 : 0);
        int bg = bg_ & 7;
        const bool high = blink_ || bg_ >= 8;
        if (inverse_) {
            const int was = fg;
            fg = bg | (was & 8);
            bg = was & 7;
        }
        return static_cast<uint8_t>(fg | bg << 4 | (high ? 0x80 : 0));
    }

    // Acts on the escape sequence at the start of `text`; returns its length, or 0 when
    // the file ends inside it.
    size_t escape(std::string_view text) {
        if (text.size() < 2) return 0;
        const char kind = text[1];
        if (kind == '[') return controlSequence(text);
        if (kind == '7' || kind == '8') {
            restoreOrSave(kind == '7');
            return 2;
        }
        if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
            // A string for the terminal (a title, ...), up to BEL or ESC backslash.
            for (size_t i = 2; i < text.size(); ++i) {
                if (text[i] == '\a') return i + 1;
                if (text[i] == kEsc && i + 1 < text.size() && text[i + 1] == '\\') return i + 2;
                if (text[i] == kEndOfFile) return 0;
            }
            return 0;
        }
        // ESC, intermediate bytes, a final byte; ESC before a control is ESC alone.
        size_t i = 1;
        while (i < text.size() && text[i] >= 0x20 && text[i] <= 0x2F) ++i;
        if (i == text.size()) return 0;
        return text[i] >= 0x30 && text[i] <= 0x7E ? i + 1 : 1;
    }

    void restoreOrSave(bool save) {
        if (save) {
            savedRow_ = row_;
            savedCol_ = col_;
        } else {
            row_ = savedRow_;
            col_ = savedCol_;
        }
    }

    // ESC [ parameters intermediates final.
    size_t controlSequence(std::string_view text) {
        std::vector<int> params;  // -1: a parameter this reader does not know the form of
        bool privateForm = false, intermediates = false, oddParameter = false;
        int value = 0;
        bool any = false;
        size_t i = 2;
        for (; i < text.size(); ++i) {
            const auto b = static_cast<uint8_t>(text[i]);
            if (b >= '0' && b <= '9') {
                value = std::min(value * 10 + (b - '0'), kMaxParameter);
                any = true;
            } else if (b == ';') {
                if (params.size() < kMaxParameters) params.push_back(oddParameter ? -1 : value);
                value = 0;
                any = oddParameter = false;
            } else if (b >= 0x3C && b <= 0x3F) {
                privateForm = true;
            } else if (b == ':') {
                oddParameter = true;
            } else if (b >= 0x20 && b <= 0x2F) {
                intermediates = true;
            } else {
                break;
            }
        }
        if (i == text.size()) return 0;
        const auto final = static_cast<uint8_t>(text[i]);
        if (final == static_cast<uint8_t>(kEndOfFile)) return 0;
        // A byte that cannot end a sequence breaks it off; the byte is read as itself.
        if (final < 0x40 || final > 0x7E) return i;
        if (any || oddParameter || !params.empty()) params.push_back(oddParameter ? -1 : value);
        if (!privateForm && !intermediates) act(static_cast<char>(final), params);
        return i + 1;
    }

    // Parameter `n` (0-based), or `fallback` when missing or 0.
    static int count(const std::vector<int>& params, size_t n, int fallback = 1) {
        return n < params.size() && params[n] > 0 ? params[n] : fallback;
    }

    void act(char final, const std::vector<int>& params) {
        const int n = count(params, 0);
        const int mode = params.empty() ? 0 : params[0];
        switch (final) {
            case 'A': row_ = std::max(row_ - n, 1); break;
            case 'B': row_ = std::min(row_ + n, kMaxRow); break;
            case 'C': col_ = std::min(col_ + n, width_ + 1); break;
            case 'D': col_ = std::max(std::min(col_, width_ + 1) - n, 1); break;
            case 'H':
            case 'f':
                row_ = std::min(count(params, 0), kMaxRow);
                col_ = std::min(count(params, 1), width_);
                break;
            case 's': restoreOrSave(true); break;
            case 'u': restoreOrSave(false); break;
            case 'J': eraseDisplay(mode); break;
            case 'K': eraseLine(mode); break;
            case 'm': colours(params); break;
            default: break;  // anything else changes nothing drawn
        }
    }

    void eraseDisplay(int mode) {
        if (mode == 2) {
            canvas_.clearAll();
            row_ = col_ = 1;
            return;
        }
        for (int r = 1; r <= canvas_.keptRows(); ++r) {
            for (int c = 1; c <= canvas_.keptCols(); ++c) {
                const bool after = r > row_ || (r == row_ && c >= col_);
                const bool before = r < row_ || (r == row_ && c <= col_);
                if ((mode == 0 && after) || (mode == 1 && before)) canvas_.clear(r, c);
            }
        }
    }

    void eraseLine(int mode) {
        for (int c = 1; c <= canvas_.keptCols(); ++c) {
            if (mode == 2 || (mode == 0 && c >= col_) || (mode == 1 && c <= col_)) {
                canvas_.clear(row_, c);
            }
        }
    }

    void colours(const std::vector<int>& params) {
        if (params.empty()) reset();
        for (size_t k = 0; k < params.size(); ++k) {
            const int p = params[k];
            if (p == 0) reset();
            if (p == 1) bold_ = true;
            if (p == 5) blink_ = true;
            if (p == 7) inverse_ = true;
            if (p == 22) bold_ = false;
            if (p == 25) blink_ = false;
            if (p == 27) inverse_ = false;
            if (p >= 30 && p <= 37) fg_ = ansiColourNumber(p - 30);
            if (p == 39) fg_ = 7;
            if (p >= 40 && p <= 47) bg_ = ansiColourNumber(p - 40);
            if (p == 49) bg_ = 0;
            if (p >= 90 && p <= 97) fg_ = 8 + ansiColourNumber(p - 90);
            if (p >= 100 && p <= 107) {
                bg_ = 8 + ansiColourNumber(p - 100);
                brightBackgroundCodes_ = true;
            }
            // Colours by number or by red, green and blue: their values are no codes.
            if ((p == 38 || p == 48) && k + 1 < params.size()) {
                if (params[k + 1] == 5)
                    k += 2;
                else if (params[k + 1] == 2)
                    k += 4;
            }
        }
    }

    void reset() {
        fg_ = 7;
        bg_ = 0;
        bold_ = blink_ = inverse_ = false;
    }

    const int width_;
    ArtCanvas canvas_;
    int row_ = 1, col_ = 1, savedRow_ = 1, savedCol_ = 1;
    int fg_ = 7, bg_ = 0;  // 0..15 in PC order
    bool bold_ = false, blink_ = false, inverse_ = false;
    bool brightBackgroundCodes_ = false;
};

}  // namespace

ArtRead readAnsiArt(std::string_view bytes, int keptCols, int keptRows) {
    const SaucedFile file = splitSauce(bytes);
    int width = Design::kCols;
    bool bright = false;
    if (file.sauce && file.sauce->dataType == kSauceCharacter) {
        if (file.sauce->tInfo1 > 0) width = file.sauce->tInfo1;
        bright = (file.sauce->flags & kSauceBrightBackgrounds) != 0;
    }
    AnsiReader reader(width, keptCols, keptRows);
    reader.read(file.content);
    ArtRead read;
    read.canvas = std::move(reader.canvas());
    read.sauce = file.sauce;
    read.brightBackgrounds = bright || reader.usedBrightBackgrounds();
    return read;
}

}  // namespace glyph
